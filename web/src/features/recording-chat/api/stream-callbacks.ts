// What both recording-chat streams report while an answer is written.
export interface RecordingStreamCallbacks {
  onChunk(text: string): void;
  /** `truncated`: the body ended without saying the answer was complete. */
  onCompleted(result: { messageId?: string; truncated?: boolean }): void;
  onError(error: { message: string; code?: string }): void;
}

/** The error an "error" event carries. */
export function streamEventError(payload: Record<string, unknown>): {
  message: string;
  code?: string;
} {
  const message =
    typeof payload['error'] === 'string' && payload['error']
      ? payload['error']
      : 'Something went wrong';
  const code = typeof payload['errorCode'] === 'string' ? payload['errorCode'] : undefined;
  return code === undefined ? { message } : { message, code };
}
