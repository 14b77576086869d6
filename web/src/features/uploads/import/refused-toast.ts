// One message for every refused file, whatever the check that failed (the log has the reason).
import { toastError } from '../../../lib/toast';

export function toastFormatNotAllowed(uploadAgain?: () => void): void {
  toastError('File format is not allowed', {
    description: 'Please upload any of the .mp3, .wav, etc. file formats.',
    ...(uploadAgain ? { action: { label: 'Upload Again', onClick: uploadAgain } } : {}),
  });
}

export function logRefused(refused: { file: { name: string }; error: string }[]): void {
  for (const { file, error } of refused)
    console.warn(`[DesktopUpload] ${file.name} refused:`, error);
}
