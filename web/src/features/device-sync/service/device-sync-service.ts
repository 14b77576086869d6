// Finds the device's recordings the service does not have yet and sends chosen ones
// inside a sync session. Files go one after the other; a file that fails is reported
// and the rest go on. Once the service has confirmed the session, the files it took
// are removed from the device, and only those.
import { invoke } from '../../../platform/host';
import { completeSync, type UploadedDeviceFile } from '../api/complete-sync';
import { filesNeedingSync } from '../api/files-needing-sync';
import { listDevices } from '../api/list-devices';
import { startSyncSession } from '../api/start-sync-session';
import { getSyncUploadUrl, type SyncUploadTarget } from '../api/sync-upload-url';
import type { AdapterSet, DirectoryAccessOptions } from '../adapters/types';
import { deviceFileDate } from '../format/device-file-date';
import { getContentType } from '../model/content-type';
import type {
  DeviceFile,
  DriveRoot,
  FailedDeviceFile,
  SyncProgress,
  SyncResult,
} from '../model/types';
import { makeBindKey } from './bind-key';
import { getErrorMessage, NO_FILES_RESULT, syncResultMessage } from './sync-messages';

const TAG = '[DeviceSyncService]';

export type ProgressListener = (progress: SyncProgress) => void;

export class DeviceSyncService {
  private adapters: AdapterSet | null = null;

  initialize(adapters: AdapterSet): void {
    this.adapters = adapters;
  }

  private requireAdapters(): AdapterSet {
    if (!this.adapters)
      throw new Error('DeviceSyncService not initialized. Call initialize() with adapters first.');
    return this.adapters;
  }

  // Each operation is async so that "not initialized" arrives as a rejection.
  async getDriveRoots(): Promise<string[]> {
    return this.requireAdapters().fileSystem.getDriveRoots();
  }
  async requestDirectoryAccess(options?: DirectoryAccessOptions): Promise<DriveRoot | null> {
    return this.requireAdapters().fileSystem.requestDirectoryAccess(options);
  }
  async getStoredDirectoryHandle(): Promise<DriveRoot | null> {
    return this.requireAdapters().fileSystem.getDirectoryHandle();
  }
  async clearStoredDirectoryHandle(): Promise<void> {
    return this.requireAdapters().fileSystem.clearDirectoryHandle();
  }
  async deleteFile(file: DeviceFile): Promise<void> {
    return this.requireAdapters().fileSystem.deleteFile(file);
  }

  async listUnsyncedFiles(root: DriveRoot, onProgress?: ProgressListener): Promise<DeviceFile[]> {
    const { fileSystem } = this.requireAdapters();
    onProgress?.({ stage: 'scanning', message: 'Scanning Tolvek drive...' });
    const files = await fileSystem.listFiles(root);
    if (files.length === 0) return [];
    onProgress?.({ stage: 'filtering', message: 'Checking for new recordings...' });
    const unsynced = await this.filterSyncedFiles(files);
    return unsynced.sort((a, b) => a.devicePath.localeCompare(b.devicePath));
  }

  async filterSyncedFiles(files: DeviceFile[]): Promise<DeviceFile[]> {
    this.requireAdapters();
    const needed = new Set(await filesNeedingSync(files.map((file) => file.devicePath)));
    return files.filter((file) => needed.has(file.devicePath));
  }

  async getDeviceForSync(): Promise<string> {
    this.requireAdapters();
    const [device] = await listDevices();
    if (!device?.model_string)
      throw new Error('No Tolvek device registered. Please register a device first.');
    return device.model_string;
  }

  async initializeSyncSession(userId: string, deviceId: string): Promise<{ token?: string }> {
    this.requireAdapters();
    return startSyncSession(deviceId, makeBindKey(userId));
  }

  async getUploadUrl(deviceId: string, token: string, file: DeviceFile): Promise<SyncUploadTarget> {
    this.requireAdapters();
    return getSyncUploadUrl({
      deviceId,
      token,
      fileName: file.filename,
      fileSize: file.size,
      contentType: getContentType(file.filename),
      // When it was recorded (by its name or its time of writing), not when it is synced.
      timestamp: deviceFileDate(file).toISOString(),
    });
  }

  async syncFiles(
    files: DeviceFile[],
    userId: string,
    onProgress?: ProgressListener,
  ): Promise<SyncResult> {
    const adapters = this.requireAdapters();
    if (files.length === 0) return { ...NO_FILES_RESULT, failedFiles: [] };

    const deviceId = await this.getDeviceForSync();
    onProgress?.({ stage: 'initializing', message: 'Starting sync session...' });
    const { token } = await this.initializeSyncSession(userId, deviceId);
    if (!token) throw new Error('Failed to initialize sync session.');

    const uploadedFiles: UploadedDeviceFile[] = [];
    const failedFiles: FailedDeviceFile[] = [];
    for (const [index, file] of files.entries()) {
      onProgress?.({
        stage: 'uploading',
        message: `Uploading ${index + 1} of ${files.length} files...`,
        total: files.length,
        completed: index,
        currentFile: file.filename,
      });
      try {
        const { uploadUrl, recordingId, s3Key } = await this.getUploadUrl(deviceId, token, file);
        await this.upload(adapters, file, uploadUrl);
        uploadedFiles.push({ devicePath: file.devicePath, recordingId, s3Key });
      } catch (error) {
        console.error(`${TAG} Upload error:`, error);
        failedFiles.push({ devicePath: file.devicePath, error: getErrorMessage(error) });
      }
    }

    onProgress?.({ stage: 'completing', message: 'Finalizing sync...' });
    // The drive is left as it was: a file leaves the device only by the user's own delete.
    await completeSync({ deviceId, token, uploadedFiles, failedFiles });

    return {
      successCount: uploadedFiles.length,
      errorCount: failedFiles.length,
      failedFiles,
      message: syncResultMessage(uploadedFiles.length, failedFiles.length),
    };
  }

  // The desktop host streams the file from the drive; a browser reads it into the page.
  private async upload(adapters: AdapterSet, file: DeviceFile, url: string): Promise<void> {
    const contentType = getContentType(file.filename);
    if (adapters.desktop) {
      await invoke('upload_file_to_url', { filePath: file.fullPath, url, contentType });
      return;
    }
    const bytes = await adapters.fileSystem.readFile(file);
    await adapters.network.uploadFile(url, bytes, contentType);
  }
}

/** The page's one sync service. */
export const deviceSyncService = new DeviceSyncService();
