import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage, type PageIdentity } from './browser.ts';
import { installFakeHost } from './fake-host.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function signedIn(tokens = 1): Promise<PageIdentity> {
  const issued: string[] = [];
  for (let i = 0; i < tokens; i++) issued.push(await standin.issueToken('user-ada'));
  return {
    user: { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' },
    tokens: issued,
  };
}

describe('app frame in Chromium', () => {
  it('"/" in a browser goes to sign-in', async () => {
    const page = await openPage(browser);
    await page.goto(`${app}/`);
    await page.waitForURL(`${app}/login`);
    await page.locator('[data-page="login"]').waitFor();
    await page.close();
  });

  it('"#/" in the desktop goes to sign-in', async () => {
    const page = await openPage(browser);
    const host = await installFakeHost(page, {
      handlers: {
        get_platform_info: () => ({ name: 'linux', version: '12', display_name: 'Linux' }),
      },
    });
    await page.goto(`${app}/#/`);
    await page.waitForURL(`${app}/#/login`);
    await page.locator('[data-page="login"]').waitFor();
    expect(host.invoked.map((call) => call.cmd)).toContain('get_platform_info');
    await page.close();
  });

  it('a page that fails to render shows the error page inside the frame', async () => {
    const page = await openPage(browser, await signedIn());
    await page.goto(`${app}/e2e/crash`);
    await page.getByText('Something went wrong').waitFor();
    await page.getByText('An unexpected error occurred while loading this page.').waitFor();
    await page.getByRole('button', { name: 'Try Again' }).waitFor();
    await page.getByRole('button', { name: 'Go Home' }).waitFor();
    await page.close();
  });

  it('a 500 from the service reaches the toaster', async () => {
    await standin.fault({
      path: '/api/v1/organization/current',
      status: 500,
      body: { error: 'database down' },
    });
    const page = await openPage(browser, await signedIn());
    await page.goto(`${app}/e2e/request?path=/api/v1/organization/current`);
    const toast = page.locator('[data-sonner-toast]');
    await toast.getByText('GET /api/v1/organization/current failed with status 500').waitFor();
    await page.close();
  });

  it('after a 401 the client refreshes its token once and repeats the request once', async () => {
    const identity = await signedIn(2);
    await standin.revokeTokens(identity.tokens[0]);
    const page = await openPage(browser, identity);
    await page.goto(`${app}/e2e/request?path=/api/v1/organization/current`);
    await page.getByTestId('result').getByText('org-north').waitFor();

    const requests = await standin.requests({
      method: 'GET',
      path: '/api/v1/organization/current',
    });
    expect(requests.map((request) => request.headers['authorization'])).toEqual(
      identity.tokens.map((token) => `Bearer ${token}`),
    );
    await page.close();
  });

  it('a dropped connection is a network error with status 0 in the toaster', async () => {
    await standin.fault({ path: '/api/v1/organization/current', drop: true });
    const page = await openPage(browser, await signedIn());
    await page.goto(`${app}/e2e/request?path=/api/v1/organization/current`);
    await page
      .locator('[data-sonner-toast]')
      .getByText(/^Network request failed: /)
      .waitFor();
    await page.close();
  });
});
