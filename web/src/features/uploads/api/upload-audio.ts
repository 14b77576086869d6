// PUTs audio to a signed storage address, reporting an estimated progress (the request
// cannot tell how much has been sent): 10 at once, then up to 90 by the file's size, 100 at the end.
// A step of the uploads, not a call of its own, so it has no query options or hook.
import { platformFetch } from '../../../platform/http';
import { progressEstimator } from '../worker/progress';

export async function uploadAudioToS3(
  signedUrl: string,
  audio: Blob | Uint8Array<ArrayBuffer>,
  contentType: string,
  onProgress?: (progress: number) => void,
): Promise<void> {
  const size = audio instanceof Uint8Array ? audio.byteLength : audio.size;
  if (!Number.isFinite(size) || size <= 0) throw new Error(`Invalid audio buffer length: ${size}`);
  const body = audio instanceof Uint8Array ? new Blob([audio], { type: contentType }) : audio;
  onProgress?.(10);
  const estimate = progressEstimator(10, size, (progress) => onProgress?.(progress));
  try {
    const response = await platformFetch(signedUrl, {
      method: 'PUT',
      headers: { 'Content-Type': contentType },
      body,
    });
    if (!response.ok) {
      const text = await response.text().catch(() => '');
      console.error('[RecordingAPI] S3 upload failed:', response.status, text);
      throw new Error(`S3 upload failed with status ${response.status}`);
    }
  } finally {
    estimate.stop();
    onProgress?.(100);
  }
}
