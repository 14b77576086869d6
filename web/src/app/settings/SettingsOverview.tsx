// The settings' first section: the account, the meeting switches, the bulk export and
// the application's version and updates. The desktop-only cards are left out in a
// browser, where there is no meeting detection and nothing to update.
import { FileDown } from 'lucide-react';
import {
  SettingsActionRow,
  SettingsCard,
  settingsRowButton,
} from '../../components/settings/SettingsRows';
import { MeetingSettingsCard } from '../../features/meetings/components/MeetingSettingsCard';
import { ApplicationSettingsCard } from '../../features/updater/components/ApplicationSettingsCard';
import { useAuth } from '../../lib/auth/useAuth';
import { isDesktop } from '../../platform/host';
import { openBulkExportDialog } from '../exports/BulkExportDialogHost';
import { useActiveRecordings } from '../library/useActiveRecordings';
import { AccountCard } from './AccountCard';

function ExportCard() {
  const { list } = useActiveRecordings();
  return (
    <SettingsCard title="Export">
      <SettingsActionRow
        icon={<FileDown className="h-4 w-4" />}
        label="Bulk Export"
        description="Export recordings as transcripts, summaries, and more"
        action={
          <button
            type="button"
            onClick={() => openBulkExportDialog(list.recordings)}
            className={settingsRowButton}
          >
            Export
          </button>
        }
      />
    </SettingsCard>
  );
}

export function SettingsOverview() {
  const { user } = useAuth();
  const desktop = isDesktop();
  return (
    <div data-section="overview" className="mx-auto max-w-2xl">
      <h1 className="mb-6 text-2xl font-semibold text-gray-900">Overview</h1>
      {user && <AccountCard user={user} />}
      {desktop && <MeetingSettingsCard />}
      <ExportCard />
      {desktop && <ApplicationSettingsCard />}
    </div>
  );
}
