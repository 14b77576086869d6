// "Download Audio": the stored file of one recording, saved where the user picks (desktop)
// or handed to the browser as a download. One at a time.
import { useRef, useState } from 'react';
import { toastError, toastSuccess } from '../../../lib/toast';
import { fileNameOf, saveAudioFile } from '../../../lib/recordings/save-audio';
import type { Recording } from '../../../lib/recordings/model/types';
import { fetchRecordingDetail } from '../api/recording-detail';
import type { OrgContext } from '../api/recording-path';
import { fetchDownloadUrl } from '../api/storage-download-url';
import { audioFileName } from '../model/audio-file-name';

class Stop extends Error {}

export function useAudioDownload(org: OrgContext | undefined) {
  const [downloadingId, setDownloadingId] = useState<string | null>(null);
  const running = useRef(false);

  const download = async (recording: Recording) => {
    if (running.current) return;
    running.current = true;
    setDownloadingId(recording.id);
    try {
      const detail = await fetchRecordingDetail(recording.id, org, 'recording');
      const path = detail?.recording?.path;
      if (!path) throw new Stop('Audio file not available for this recording.');
      const url = await fetchDownloadUrl(recording.id, path);
      if (!url) throw new Stop('Unable to get download URL.');
      const filename = audioFileName(recording.title, path);
      const result = await saveAudioFile(url, filename);
      if (result.kind === 'saved') toastSuccess(`Downloaded: ${fileNameOf(result.path, filename)}`);
      else if (result.kind === 'started') toastSuccess('Download started');
    } catch (cause) {
      if (cause instanceof Stop) {
        toastError(cause.message);
      } else {
        console.error('Failed to download audio:', cause);
        toastError('Unable to download the audio. Please try again.');
      }
    } finally {
      running.current = false;
      setDownloadingId(null);
    }
  };

  return { downloadingId, download };
}
