// A browser cannot see drives: the user picks the device's folder once, and the
// folder's handle is remembered in IndexedDB for later visits.
import { del, get, set } from 'idb-keyval';
import type { DeviceFile, DriveRoot } from '../model/types';
import { recordFolderOf, scanDirectory } from './web-directory-scan';
import type { DirectoryAccessOptions, FileSystemAdapter } from './types';

export const DRIVE_HANDLE_KEY = 'tolvekDriveHandle';

async function hasPermission(
  handle: FileSystemHandle,
  mode: FileSystemPermissionMode,
): Promise<boolean> {
  if ((await handle.queryPermission({ mode })) === 'granted') return true;
  return (await handle.requestPermission({ mode })) === 'granted';
}

function isAbort(cause: unknown): boolean {
  return cause instanceof DOMException && cause.name === 'AbortError';
}

export class WebFileSystemAdapter implements FileSystemAdapter {
  getDriveRoots(): Promise<string[]> {
    return Promise.resolve([]);
  }

  async requestDirectoryAccess(options: DirectoryAccessOptions = {}): Promise<DriveRoot | null> {
    if (typeof window.showDirectoryPicker !== 'function')
      throw new Error(
        'File System Access API not supported in this browser. Please use Chrome, Edge, or Brave.',
      );
    let handle: FileSystemDirectoryHandle;
    try {
      handle = await window.showDirectoryPicker({
        id: 'tolvekDrive',
        mode: 'read',
        startIn: options.startIn ?? 'downloads',
      });
    } catch (cause) {
      if (isAbort(cause)) return null;
      throw cause;
    }
    if (!(await hasPermission(handle, 'read')))
      throw new Error('Permission denied. Please grant access to the folder.');
    await set(DRIVE_HANDLE_KEY, handle);
    return handle;
  }

  async getDirectoryHandle(): Promise<DriveRoot | null> {
    const handle = await get<FileSystemDirectoryHandle>(DRIVE_HANDLE_KEY);
    if (!handle) return null;
    try {
      if (await hasPermission(handle, 'read')) return handle;
    } catch (cause) {
      console.error('[WebFileSystemAdapter] Failed to verify handle permission:', cause);
    }
    await del(DRIVE_HANDLE_KEY);
    return null;
  }

  clearDirectoryHandle(): Promise<void> {
    return del(DRIVE_HANDLE_KEY);
  }

  async listFiles(root: DriveRoot): Promise<DeviceFile[]> {
    if (typeof root === 'string') throw new Error('Invalid drive folder');
    return scanDirectory(await recordFolderOf(root));
  }

  async readFile(file: DeviceFile): Promise<Uint8Array<ArrayBuffer>> {
    if (!file.fileHandle)
      throw new Error('File handle not found. File may have been moved or deleted.');
    const blob = await file.fileHandle.getFile();
    return new Uint8Array(await blob.arrayBuffer());
  }

  getFileSize(file: DeviceFile): Promise<number> {
    return Promise.resolve(file.size);
  }

  async deleteFile(file: DeviceFile): Promise<void> {
    if (!file.fileHandle) throw new Error('File handle not found. Cannot delete file.');
    const root = await get<FileSystemDirectoryHandle>(DRIVE_HANDLE_KEY);
    if (!root) throw new Error('Directory handle not found. Cannot delete file.');
    if (!(await hasPermission(root, 'readwrite')))
      throw new Error('Write permission denied. Cannot delete file.');
    let folder = await recordFolderOf(root);
    const parts = file.devicePath.split('/');
    const name = parts.pop()!;
    for (const part of parts) folder = await folder.getDirectoryHandle(part);
    await folder.removeEntry(name);
  }
}
