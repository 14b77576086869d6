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
