// Walks a folder the user picked in the browser. Hidden entries are skipped; the
// browser's entries never lead outside the picked folder.
import { deviceFileFolder, type DeviceFile } from '../model/types';
import { WAV_HEADER_READ_BYTES, wavSeconds } from '../model/wav-length';

export const RECORD_FOLDER = 'RECORD';

/** The picked folder's "RECORD" sub-folder, or the folder itself when it has none. */
export async function recordFolderOf(
  handle: FileSystemDirectoryHandle,
): Promise<FileSystemDirectoryHandle> {
  try {
    return await handle.getDirectoryHandle(RECORD_FOLDER);
  } catch {
    return handle;
  }
}

export async function scanDirectory(
  folder: FileSystemDirectoryHandle,
  prefix = '',
): Promise<DeviceFile[]> {
  const found: DeviceFile[] = [];
  for await (const [name, entry] of folder.entries()) {
    if (name.startsWith('.')) continue;
    if (entry.kind === 'directory') {
      found.push(...(await scanDirectory(entry, `${prefix}${name}/`)));
      continue;
    }
    const devicePath = `${prefix}${name}`;
    const file = await entry.getFile();
    const durationSeconds = /\.wav$/i.test(name)
      ? wavSeconds(
          new Uint8Array(await file.slice(0, WAV_HEADER_READ_BYTES).arrayBuffer()),
          file.size,
        )
      : undefined;
    found.push({
      fullPath: devicePath,
      devicePath,
      folder: deviceFileFolder(devicePath),
      filename: name,
      size: file.size,
      modifiedAt: file.lastModified,
      ...(durationSeconds !== undefined && { durationSeconds }),
      fileHandle: entry,
    });
  }
  return found;
}
