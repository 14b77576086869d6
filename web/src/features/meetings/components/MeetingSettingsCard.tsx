// The settings' Recording card: the meeting detection and automatic recording switches.
// Without the meeting logic (it runs only in the desktop's main window) the switches
// show their defaults and change nothing.
import { Radar, Video } from 'lucide-react';
import { SettingsCard, SettingsSwitchRow } from '../../../components/settings/SettingsRows';
import { useMeetingDetection } from '../hooks/useMeetingDetection';

export function MeetingSettingsCard() {
  const meetings = useMeetingDetection();
  const detection = meetings?.isEnabled ?? true;
  const autoRecord = meetings?.isAutoRecordEnabled ?? false;
  return (
    <SettingsCard title="Recording">
      <SettingsSwitchRow
        icon={<Radar className="h-4 w-4" />}
        label="Meeting Detection"
        description="Automatically detect when you join meetings"
        enabled={detection}
        onToggle={() => meetings?.setEnabled(!detection)}
      />
      <SettingsSwitchRow
        icon={<Video className="h-4 w-4" />}
        label="Auto Record"
        description={
          detection
            ? 'Start recording when a meeting is detected'
            : 'Enable meeting detection first'
        }
        enabled={autoRecord}
        disabled={!detection}
        onToggle={() => meetings?.setAutoRecordEnabled(!autoRecord)}
      />
    </SettingsCard>
  );
}
