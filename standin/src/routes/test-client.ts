import { afterAll, beforeAll, beforeEach } from 'vitest';
import { StandinControl } from '../harness.ts';
import { createStandin, type Standin } from '../server.ts';

// For route tests: a request to a running stand-in as a signed-in user, with the reply parsed.
// Replies are read as loose JSON, as the test files read them: a wrong shape fails the
// assertion that reads it.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type LooseJson = Record<string, any>;

export interface CallResult {
  status: number;
  body: LooseJson;
}

export async function callAs(
  origin: string,
  token: string,
  method: string,
  path: string,
  body?: unknown,
): Promise<CallResult> {
  const response = await fetch(origin + path, {
    method,
    headers: {
      Authorization: `Bearer ${token}`,
      ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, body: (text ? JSON.parse(text) : null) as LooseJson };
}

export interface StandinUnderTest {
  origin: string;
  control: StandinControl;
}

/** One stand-in for a test file, on a free port, reset before each test. */
export function useStandinPerFile(): StandinUnderTest {
  const running = {} as StandinUnderTest;
  let standin: Standin | undefined;
  beforeAll(async () => {
    standin = createStandin();
    running.origin = await standin.listen(0);
    running.control = new StandinControl(running.origin);
  });
  afterAll(() => standin?.close());
  beforeEach(() => running.control.reset());
  return running;
}
