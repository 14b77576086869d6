// The desktop's drive: found by the host, read and changed through its file plugin,
// which admits only the device's volumes.
import { readFile, remove, stat } from '../../../platform/desktop/fs';
import { invoke } from '../../../platform/host';
import type { DeviceFile, DriveRoot } from '../model/types';
import { resolveRecordFolder, scanFolder } from './desktop-drive-scan';
import type { FileSystemAdapter } from './types';

export class DesktopFileSystemAdapter implements FileSystemAdapter {
  async getDriveRoots(): Promise<string[]> {
    try {
      const roots: unknown = await invoke('get_tolvek_drive_locations');
      return Array.isArray(roots) ? roots.filter((root) => typeof root === 'string') : [];
    } catch (cause) {
      console.error('Failed to detect drives:', cause);
      return [];
    }
  }

  // The host finds the drive by itself: there is nothing to pick or remember.
  requestDirectoryAccess(): Promise<DriveRoot | null> {
    return Promise.resolve(null);
  }
  getDirectoryHandle(): Promise<DriveRoot | null> {
    return Promise.resolve(null);
  }
  clearDirectoryHandle(): Promise<void> {
    return Promise.resolve();
  }

  async listFiles(root: DriveRoot): Promise<DeviceFile[]> {
    if (typeof root !== 'string' || root === '') throw new Error('Invalid drive path');
    return scanFolder(await resolveRecordFolder(root));
  }

  readFile(file: DeviceFile): Promise<Uint8Array<ArrayBuffer>> {
    return readFile(file.fullPath) as Promise<Uint8Array<ArrayBuffer>>;
  }

  async getFileSize(file: DeviceFile): Promise<number> {
    try {
      return (await stat(file.fullPath)).size;
    } catch {
      return 0;
    }
  }

  deleteFile(file: DeviceFile): Promise<void> {
    return remove(file.fullPath);
  }
}
