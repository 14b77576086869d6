// Walks the device's RECORD folder through the host's file plugin. Hidden entries and
// symbolic links are skipped, so a scan never leaves the drive.
import { readDir, stat, type DirEntry } from '../../../platform/desktop/fs';
import { deviceFileFolder, type DeviceFile } from '../model/types';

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

async function fileSize(path: string): Promise<number> {
  try {
    return (await stat(path)).size;
  } catch (cause) {
    console.warn('Could not stat file:', path, cause);
    return 0;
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
      found.push({
        fullPath,
        devicePath,
        folder: deviceFileFolder(devicePath),
        filename: entry.name,
        size: await fileSize(fullPath),
      });
    }
  }
  return found;
}
