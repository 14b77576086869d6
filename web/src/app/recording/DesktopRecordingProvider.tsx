// The recording controller wired to the upload outbox, in the desktop only: a browser
// records nothing and gets no controller.
import type { ReactNode } from 'react';
import { RecordingProvider } from '../../features/recording/components/RecordingProvider';
import type { RecordingOutbox } from '../../features/recording/recording-outbox';
import { handOffRecording } from '../../features/uploads/outbox/hand-off';
import { wasHandedOff } from '../../features/uploads/outbox/recording-hand-offs';
import {
  startWorker,
  stopWorker,
  subscribeToWorkerEvents,
  triggerProcessing,
} from '../../features/uploads/worker/upload-worker';
import { config } from '../../lib/config';
import { isDesktop } from '../../platform/host';
import { useMeetingReadiness } from '../meetings/useMeetingReadiness';

const outbox: RecordingOutbox = {
  handOff: async (recording) => {
    const handed = await handOffRecording({
      audio: recording.file,
      mimeType: recording.mimeType,
      duration: recording.duration,
      title: recording.title,
      userId: recording.userId,
      recordingId: recording.recordingId,
      gradientData: recording.gradientData,
      recordedAt: recording.recordedAt,
      sessionId: recording.sessionId,
      trigger: false,
    });
    return { path: handed.path, size: handed.size };
  },
  wasHandedOff,
  startWorker,
  stopWorker,
  trigger: () => void triggerProcessing(),
  subscribe: subscribeToWorkerEvents,
};

function WithReadiness({ children }: { children: ReactNode }) {
  const { ready } = useMeetingReadiness();
  return (
    <RecordingProvider
      speechKeys={config.speechKeys}
      speechUrl={config.speechUrl}
      outbox={outbox}
      meetingReady={ready}
    >
      {children}
    </RecordingProvider>
  );
}

export function DesktopRecordingProvider({ children }: { children: ReactNode }) {
  if (!isDesktop()) return children;
  return <WithReadiness>{children}</WithReadiness>;
}
