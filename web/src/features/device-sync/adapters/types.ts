// What the sync needs of the place it runs in. The desktop finds the drive and reads
// it through the host; a browser works on a folder the user picked.
import type { DeviceFile, DriveRoot } from '../model/types';

export interface DirectoryAccessOptions {
  /** The folder the browser's picker opens in. */
  startIn?: WellKnownDirectory | FileSystemHandle;
}

export interface FileSystemAdapter {
  getDriveRoots(): Promise<string[]>;
  requestDirectoryAccess(options?: DirectoryAccessOptions): Promise<DriveRoot | null>;
  getDirectoryHandle(): Promise<DriveRoot | null>;
  clearDirectoryHandle(): Promise<void>;
  listFiles(root: DriveRoot): Promise<DeviceFile[]>;
  readFile(file: DeviceFile): Promise<Uint8Array<ArrayBuffer>>;
  getFileSize(file: DeviceFile): Promise<number>;
  deleteFile(file: DeviceFile): Promise<void>;
}

export interface NetworkAdapter {
  uploadFile(url: string, bytes: Uint8Array<ArrayBuffer>, contentType: string): Promise<void>;
}

export interface AdapterSet {
  /** True when files go from the drive to storage through the host. */
  desktop: boolean;
  fileSystem: FileSystemAdapter;
  network: NetworkAdapter;
}
