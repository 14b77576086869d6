// The settings' Application card: automatic checks, the running version, a found update
// and the manual check.
import { Download, RefreshCw } from 'lucide-react';
import {
  SettingsActionRow,
  SettingsCard,
  SettingsSwitchRow,
  settingsRowButton,
} from '../../../components/settings/SettingsRows';
import { useApplicationSettings } from '../hooks/useApplicationSettings';

export function ApplicationSettingsCard() {
  const settings = useApplicationSettings();
  const { version, foundVersion, checking } = settings;
  return (
    <SettingsCard title="Application">
      <SettingsSwitchRow
        icon={<RefreshCw className="h-4 w-4" />}
        label="Auto-check Updates"
        description="Automatically check for app updates"
        enabled={settings.autoCheck}
        onToggle={settings.toggleAutoCheck}
      />
      <SettingsActionRow
        icon={<Download className="h-4 w-4" />}
        label="Tolvek Desktop"
        description={
          <span className="flex items-center gap-2">
            <span data-testid="app-version">Version {version ?? 'Loading...'}</span>
            {foundVersion && (
              <span className="rounded-full bg-green-100 px-2 py-px text-[12px] font-medium text-green-700">
                v{foundVersion} available
              </span>
            )}
          </span>
        }
        action={
          <button
            type="button"
            onClick={() => void settings.checkNow()}
            disabled={checking}
            className={settingsRowButton}
          >
            {checking && (
              <span
                aria-hidden
                className="h-3.5 w-3.5 animate-spin rounded-full border-2 border-gray-300 border-t-gray-900"
              />
            )}
            {checking ? 'Checking...' : 'Check for Updates'}
          </button>
        }
      />
    </SettingsCard>
  );
}
