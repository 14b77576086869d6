// The error of a chat stream whose reply was not a stream: the service's own text when
// its body says one, else the status; and what an answer says when its stream ended
// before any text.

/** Said on an answer whose stream ended with no text and no word of completion. */
export const EMPTY_ANSWER = 'No response was received. Please try again.';

export async function streamFailure(response: Response): Promise<Error> {
  const body: unknown = await response.json().catch(() => ({}));
  const text =
    typeof body === 'object' && body !== null && 'error' in body && typeof body.error === 'string'
      ? body.error
      : '';
  return new Error(text || `Streaming request failed: ${response.status}`);
}
