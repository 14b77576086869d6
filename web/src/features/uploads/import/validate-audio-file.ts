// The checks every imported file passes before it reaches the outbox or the service:
// size, name, and its length measured from its metadata.
import { getMediaDuration } from './media-duration';
import type { ImportFile, MeasuredFile } from './import-file';
import { mediaOf } from './import-file';
import { IMPORT_EXTENSIONS, MAX_IMPORT_BYTES, MIN_IMPORT_BYTES } from './import-types';

const TAG = '[DesktopUpload][validateAudioFile]';

export type FileCheck = { valid: false; error: string } | ({ valid: true } & MeasuredFile);

async function measure(file: ImportFile): Promise<number> {
  const media = await mediaOf(file);
  return media ? getMediaDuration(media, file.type) : 0;
}

export async function validateAudioFile(file: ImportFile | null | undefined): Promise<FileCheck> {
  if (!file) return { valid: false, error: 'No file selected' };
  console.log(`${TAG} Validating file:`, { name: file.name, type: file.type, size: file.size });
  if (file.size < MIN_IMPORT_BYTES) {
    return { valid: false, error: 'File is too small (minimum 1KB)' };
  }
  if (file.size > MAX_IMPORT_BYTES) {
    const limit = (MAX_IMPORT_BYTES / 1024 ** 3).toFixed(0);
    return { valid: false, error: `File is too large. Maximum size is ${limit}GB` };
  }
  const name = file.name.toLowerCase();
  if (!IMPORT_EXTENSIONS.some((extension) => name.endsWith(extension))) {
    return {
      valid: false,
      error: `Unsupported file format. Supported formats: ${IMPORT_EXTENSIONS.join(', ')}`,
    };
  }
  try {
    return { valid: true, file, duration: await measure(file) };
  } catch (cause) {
    console.warn(`${TAG} Failed to get media duration:`, cause);
    return { valid: true, file, duration: 0 };
  }
}

export interface CheckedFiles {
  validFiles: MeasuredFile[];
  invalidFiles: { file: ImportFile; error: string }[];
}

export async function validateAudioFiles(files: ImportFile[]): Promise<CheckedFiles> {
  const checks = await Promise.all(files.map((file) => validateAudioFile(file)));
  const checked: CheckedFiles = { validFiles: [], invalidFiles: [] };
  checks.forEach((check, index) => {
    if (check.valid) checked.validFiles.push({ file: check.file, duration: check.duration });
    else checked.invalidFiles.push({ file: files[index]!, error: check.error || 'Unknown error' });
  });
  return checked;
}
