// The chat's loads are tried three times, 400 ms and then 800 ms apart.
export const RETRY_ATTEMPTS = 3;
export const RETRY_STEP_MS = 400;

export async function withRetry<T>(call: () => Promise<T>, sleep = defaultSleep): Promise<T> {
  let last: unknown;
  for (let attempt = 1; attempt <= RETRY_ATTEMPTS; attempt++) {
    try {
      return await call();
    } catch (cause) {
      last = cause;
      if (attempt < RETRY_ATTEMPTS) await sleep(RETRY_STEP_MS * attempt);
    }
  }
  throw last instanceof Error ? last : new Error('Unable to complete Ask Tolvek request.');
}

function defaultSleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
