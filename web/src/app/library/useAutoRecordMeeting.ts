// A meeting detected while automatic recording is on starts a recording from the library
// page (the meeting logic asks with "auto-record-meeting"); the small popup tells the user.
import { useEffect, useRef } from 'react';
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import { invoke, isDesktop } from '../../platform/host';

interface AutoRecordDetail {
  detected?: { platform?: string; platform_display_name?: string } | null;
}

const TAG = '[AutoRecord]';

export function useAutoRecordMeeting(): void {
  const recorder = useOptionalRecording();
  const latest = useRef(recorder);
  useEffect(() => {
    latest.current = recorder;
  });
  const present = recorder !== null;

  useEffect(() => {
    if (!present || !isDesktop()) return;
    return onInPage<AutoRecordDetail | undefined>(InPageEvents.AUTO_RECORD_MEETING, (detail) => {
      const controller = latest.current;
      if (!controller?.startRecording || !controller.openOverlay) {
        console.log(`${TAG} Recording functions not available`);
        return;
      }
      const { status } = controller;
      if (status === 'recording' || status === 'paused') {
        console.log(`${TAG} Already recording, skipping auto-record. Status:`, status);
        return;
      }
      const platform = detail?.detected?.platform;
      const displayName = detail?.detected?.platform_display_name || platform;
      console.log(
        `${TAG} Starting recording automatically... Current status:`,
        status,
        'Platform:',
        displayName,
      );
      void (async () => {
        try {
          await controller.startRecording!();
          controller.markAsAutoStarted?.();
          await controller.openOverlay!();
          if (platform) {
            invoke('create_auto_record_popup', {
              platform,
              platformDisplayName: displayName ?? platform,
            }).catch((cause: unknown) => console.error(`${TAG} Failed to show popup:`, cause));
          }
          console.log(
            `${TAG} Recording started successfully (auto-started, will auto-stop when meeting ends)`,
          );
        } catch (cause) {
          console.error(`${TAG} Failed to start recording:`, cause);
        }
      })();
    });
  }, [present]);
}
