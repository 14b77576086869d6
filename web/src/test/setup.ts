import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';

// Waits for what a page shows get more time on a small or busy machine (see vite.config.ts).
configure({ asyncUtilTimeout: 1_000 * Number(process.env['TOLVEK_TEST_TIME_SCALE'] ?? 1) });

// Testing Library only unmounts on its own when test globals are enabled; they are not.
afterEach(cleanup);

// Unit tests never reach the service at the built-in address (tests that need one start a
// stand-in on a port of their own): a request there fails at once, as with nothing
// listening. Left to the network, it could reach a stand-in running on this machine, or
// fail only after the test's window is gone and break the run.
const BUILT_IN_SERVICE = 'http://localhost:8787';
const networkFetch = globalThis.fetch;
globalThis.fetch = (input, init) => {
  const url = input instanceof Request ? input.url : String(input);
  if (url.startsWith(BUILT_IN_SERVICE))
    return Promise.reject(
      new TypeError('fetch failed', { cause: new Error('no service in unit tests') }),
    );
  return networkFetch(input, init);
};
