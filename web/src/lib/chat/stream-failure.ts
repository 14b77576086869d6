// The error of a chat stream whose reply was not a stream: the service's own text when
// its body says one, else the status.

export async function streamFailure(response: Response): Promise<Error> {
  const body: unknown = await response.json().catch(() => ({}));
  const text =
    typeof body === 'object' && body !== null && 'error' in body && typeof body.error === 'string'
      ? body.error
      : '';
  return new Error(text || `Streaming request failed: ${response.status}`);
}
