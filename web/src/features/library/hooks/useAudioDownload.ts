// "Download Audio": the stored file of one recording, saved where the user picks (desktop)
// or handed to the browser as a download. One at a time.
import { useRef, useState } from 'react';
import { toastError, toastSuccess } from '../../../lib/toast';
import { save } from '../../../platform/desktop/dialog';
import { invoke, isDesktop } from '../../../platform/host';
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
      const extension = filename.split('.').at(-1)!;
      if (isDesktop()) {
        const outputPath = await save({
          defaultPath: filename,
          filters: [{ name: 'Audio File', extensions: [extension] }],
        });
        if (!outputPath) return;
        const saved = await invoke('download_audio_file', { url, filename, outputPath });
        toastSuccess(`Downloaded: ${saved.split('/').pop() || filename}`);
      } else {
        const link = document.createElement('a');
        link.href = url;
        link.download = filename;
        link.target = '_blank';
        link.rel = 'noopener';
        link.click();
        toastSuccess('Download started');
      }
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
