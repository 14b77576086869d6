// Offers detected meetings in the notification card while nothing records, fed with the
// recording controller's status and the meeting settings as they change.
import { useEffect, useState } from 'react';
import { useMeetingDetection } from '../../features/meetings/hooks/useMeetingDetection';
import { MeetingPrompter } from '../../features/meetings/model/meeting-prompter';
import { MUTED_APPS_KEY, readIdSet } from '../../features/meetings/model/meeting-settings';
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';
import { MeetingEvents, type MeetingDetectedEvent } from '../../lib/meetings/window-events';
import { listen, type UnlistenFn } from '../../platform/host';
import { useHostEvent } from '../../platform/use-host-event';
import { useMeetingReadiness } from './useMeetingReadiness';

export function MeetingPrompts() {
  const readAutoRecord = useMeetingDetection()?.readAutoRecordEnabled;
  const status = useOptionalRecording()?.status ?? 'idle';
  const { ready } = useMeetingReadiness();
  const [prompter] = useState(() => new MeetingPrompter({ mutedApps: readIdSet(MUTED_APPS_KEY) }));

  useEffect(() => prompter.setRecorderStatus(status), [prompter, status]);
  useEffect(() => {
    if (readAutoRecord) prompter.setAutoRecordReader(readAutoRecord);
  }, [prompter, readAutoRecord]);

  useEffect(() => {
    if (!ready) return;
    let active = true;
    const stops: UnlistenFn[] = [];
    const keep = (stop: UnlistenFn) => (active ? stops.push(stop) : void stop());
    void listen<MeetingDetectedEvent>(MeetingEvents.DETECTED, (event) => {
      void prompter.onMeetingDetected(event);
    }).then(keep);
    void listen(MeetingEvents.ENDED, () => prompter.onMeetingEnded()).then(keep);
    return () => {
      active = false;
      prompter.detach();
      for (const stop of stops) void stop();
    };
  }, [ready, prompter]);

  useHostEvent(MeetingEvents.NOTIFICATION_DISMISSED, () => prompter.onDismissed());
  useHostEvent(MeetingEvents.NOTIFICATION_START_RECORDING, () => prompter.onStartRecording());
  return null;
}
