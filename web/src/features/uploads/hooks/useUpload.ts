// Imports of audio and video files and their pending items, as `UploadProvider` offers them.
import { createContext, useContext } from 'react';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import type { ImportFile, MeasuredFile } from '../import/import-file';

export interface UploadFileRequest {
  file: ImportFile;
  userId: string;
  /** Milliseconds. */
  duration: number;
  onComplete?: () => void;
}

export interface UploadContextValue {
  pendingRecordings: PendingRecording[];
  /** The chooser is open (or its one file is being checked). */
  isSelectingFile: boolean;
  /** A multiple choice is being checked. */
  isValidatingFiles: boolean;
  /** Some pending item is still uploading. */
  isUploading: boolean;
  startUpload: (callback?: () => void) => Promise<void>;
  startMultiUpload: (callback?: () => void) => Promise<void>;
  startMultiUploadWithFiles: (files: MeasuredFile[], callback?: () => void) => Promise<void>;
  uploadFile: (request: UploadFileRequest) => Promise<void>;
  removePendingRecording: (id: string) => void;
  addPendingRecording: (item: PendingRecording) => void;
  updatePendingRecording: (id: string, fields: Partial<PendingRecording>) => void;
}

export const UploadContext = createContext<UploadContextValue | null>(null);

export function useUpload(): UploadContextValue {
  const value = useContext(UploadContext);
  if (!value) throw new Error('useUpload must be used within UploadProvider');
  return value;
}
