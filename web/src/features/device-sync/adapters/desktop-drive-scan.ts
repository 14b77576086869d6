// Walks the device's RECORD folder through the host's file plugin. Hidden entries and
// symbolic links are skipped, so a scan never leaves the drive.
import { open, readDir, stat, type DirEntry } from '../../../platform/desktop/fs';
import { deviceFileFolder, type DeviceFile } from '../model/types';
import { WAV_HEADER_READ_BYTES, wavSeconds } from '../model/wav-length';

const RECORD = 'RECORD';

export function joinPath(folder: string, name: string): string {
  return `${folder.replace(/[/\\]+$/, '')}/${name}`;
}

function isRecordFolder(entry: DirEntry): boolean {
  return entry.isDirectory && !entry.isSymlink && entry.name.toUpperCase() === RECORD;
}

/** The RECORD folder of a drive root, or the root itself when it already is one. */
export async function resolveRecordFolder(root: string): Promise<string> {
  const trimmed = root.replace(/[/\\]+$/, '');
  const last = trimmed.split(/[/\\]/).pop() ?? '';
  if (last.toUpperCase() === RECORD) return trimmed;
  let entries: DirEntry[];
  try {
    entries = await readDir(trimmed);
  } catch (cause) {
    console.error('Unable to resolve RECORD folder:', cause);
    throw new Error('Unable to read the Tolvek drive contents.', { cause });
  }
  const record = entries.find(isRecordFolder);
  if (!record) throw new Error('RECORD folder not found on the Tolvek drive.');
  return joinPath(trimmed, record.name);
}

/** Size and time of writing; a file that cannot be read about counts as empty. */
async function fileFacts(path: string): Promise<{ size: number; modifiedAt?: number }> {
  try {
    const info = await stat(path);
    return { size: info.size, ...(info.mtime !== null && { modifiedAt: info.mtime }) };
  } catch (cause) {
    console.warn('Could not stat file:', path, cause);
    return { size: 0 };
  }
}

/** The length a WAV file's header gives, read from its first bytes only. */
async function wavLength(path: string, size: number): Promise<number | undefined> {
  if (!/\.wav$/i.test(path)) return undefined;
  try {
    const file = await open(path);
    try {
      return wavSeconds(await file.read(WAV_HEADER_READ_BYTES), size);
    } finally {
      await file.close();
    }
  } catch (cause) {
    console.warn('Could not read the header of:', path, cause);
    return undefined;
  }
}

/** Every file below `folder`, in listing order, with paths relative to it. */
export async function scanFolder(folder: string, prefix = ''): Promise<DeviceFile[]> {
  let entries: DirEntry[];
  try {
    entries = await readDir(folder);
  } catch (cause) {
    console.error('Failed to scan directory:', folder, cause);
    throw new Error('Failed to list files on the device.', { cause });
  }
  const found: DeviceFile[] = [];
  for (const entry of entries) {
    if (entry.name.startsWith('.') || entry.isSymlink) continue;
    const fullPath = joinPath(folder, entry.name);
    if (entry.isDirectory) {
      found.push(...(await scanFolder(fullPath, `${prefix}${entry.name}/`)));
    } else if (entry.isFile) {
      const devicePath = `${prefix}${entry.name}`.replace(/\\/g, '/');
      const facts = await fileFacts(fullPath);
      const durationSeconds = await wavLength(fullPath, facts.size);
      found.push({
        fullPath,
        devicePath,
        folder: deviceFileFolder(devicePath),
        filename: entry.name,
        ...facts,
        ...(durationSeconds !== undefined && { durationSeconds }),
      });
    }
  }
  return found;
}
