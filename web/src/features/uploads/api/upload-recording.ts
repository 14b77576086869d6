// The browser's way to send a recording: straight to the service and storage, without the
// outbox (a browser has nowhere durable to keep the audio).
import { mutationOptions, useMutation } from '@tanstack/react-query';
import type { GradientData } from '../../../lib/recordings/model/gradient';
import { randomGradient } from '../../../lib/recordings/model/gradient';
import { generateRecordingId, newRecordingTitle } from '../../../lib/recordings/model/identity';
import { directUploadExtension } from '../../../lib/recordings/model/mime';
import { createRecording } from './create-recording';
import { getPresignedUploadUrl } from './presigned-upload-url';
import { uploadAudioToS3 } from './upload-audio';

export interface UploadRecordingInput {
  userId: string;
  audioBlob: Blob;
  /** Milliseconds. */
  duration: number;
  title?: string;
  recordingId?: string;
  gradientData?: GradientData;
  onProgress?: (progress: number) => void;
}

export async function uploadRecording(
  input: UploadRecordingInput,
): Promise<{ recordingId: string; status: 'processing' }> {
  const id = input.recordingId ?? generateRecordingId();
  const gradientData = input.gradientData ?? randomGradient();
  const contentType = input.audioBlob.type;
  const cloudUrl = `${input.userId}/recordings/${id}.${directUploadExtension(contentType)}`;
  const now = new Date();
  // Every call is made as the user the recording is for, or not at all: a sign-out while
  // it travels ends the upload rather than sending the rest under the next user.
  const created = await createRecording(
    {
      recordingId: id,
      title: input.title ?? newRecordingTitle(now),
      duration: Math.floor(input.duration / 1000),
      size: input.audioBlob.size,
      cloudUrl,
      recordingAt: now.toISOString(),
      gradientData,
    },
    input.userId,
  );
  const { signedUrl } = await getPresignedUploadUrl(id, cloudUrl, contentType, input.userId);
  await uploadAudioToS3(signedUrl, input.audioBlob, contentType, input.onProgress);
  return { recordingId: created.id, status: 'processing' };
}

export const uploadRecordingMutation = mutationOptions({
  mutationKey: ['recordings', 'upload'],
  mutationFn: (input: UploadRecordingInput) => uploadRecording(input),
});

export function useUploadRecording() {
  return useMutation(uploadRecordingMutation);
}
