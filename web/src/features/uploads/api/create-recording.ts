// POST /api/v1/recordings: registers a recording with the service before its audio is sent.
// A step of an upload (the worker's or the browser's), not a call a screen makes, so it has
// no query options or hook.
import type { GradientData } from '../../../lib/recordings/model/gradient';
import { networkRequester } from '../../../lib/api/network-requester';

export interface CreateRecordingInput {
  recordingId: string;
  title: string;
  /** Whole seconds. */
  duration: number;
  /** Bytes. */
  size: number;
  /** The storage key the audio goes to. */
  cloudUrl: string;
  /** ISO 8601: when the recording was made. */
  recordingAt: string;
  gradientData?: GradientData | null;
}

export interface CreatedRecording {
  id: string;
  userId?: string;
  [key: string]: unknown;
}

/** With `asUser`, made for that user alone (see RequestOptions.asUser). */
export async function createRecording(
  input: CreateRecordingInput,
  asUser?: string,
): Promise<CreatedRecording> {
  const body: Record<string, unknown> = {
    recording_id: input.recordingId,
    title: input.title,
    duration: input.duration,
    size: input.size,
    cloud_url: input.cloudUrl,
    recording_at: input.recordingAt,
  };
  if (input.gradientData) body.gradient_data = input.gradientData;
  console.log(`[DesktopUpload][recording-api] Creating recording ${input.recordingId}`);
  const response = await networkRequester.post<{ data?: CreatedRecording }>('/api/v1/recordings', {
    body,
    asUser,
  });
  const created = response.data?.data;
  if (!created) throw new Error('Failed to create recording in database');
  console.log(`[DesktopUpload][recording-api] Created recording ${created.id}`);
  return created;
}
