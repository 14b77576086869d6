// Edits the profile that personalises summaries, and shows past versions read-only.
import { History } from 'lucide-react';
import { useState } from 'react';
import { Dialog, Spinner } from '../../../components/settings/Dialog';
import { serviceErrorText } from '../../../lib/api/errors';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useUserProfile } from '../hooks/useUserProfile';
import { ProfileVersionsDialog } from './ProfileVersionsDialog';

export function UserProfileEditor({ open, onClose }: { open: boolean; onClose: () => void }) {
  const profile = useUserProfile(open);
  // An edit holds the saved text it started from: when the saved profile changes, the
  // field follows it again. Returning from a past version or closing drops the edit.
  const [draft, setDraft] = useState<{ base: string; text: string } | null>(null);
  const text = draft && draft.base === profile.profile ? draft.text : profile.profile;
  const setText = (value: string) => setDraft({ base: profile.profile, text: value });
  const [viewing, setViewing] = useState<{ version: number; profile: string } | null>(null);
  const [historyOpen, setHistoryOpen] = useState(false);

  const backToCurrent = () => {
    setViewing(null);
    setDraft(null);
  };

  const close = () => {
    backToCurrent();
    setHistoryOpen(false);
    onClose();
  };

  async function save() {
    try {
      await profile.updateProfile(text);
      toastSuccess('Profile saved');
      void profile.refreshVersions();
    } catch (cause) {
      toastError(serviceErrorText(cause) ?? 'Failed to save profile');
    }
  }

  async function selectVersion(version: number) {
    if (version === profile.currentVersion) {
      backToCurrent();
      setHistoryOpen(false);
      return;
    }
    try {
      const past = await profile.fetchVersion(version);
      setViewing({ version, profile: past.profile ?? '' });
      setHistoryOpen(false);
    } catch {
      toastError('Failed to load selected version');
    }
  }

  const showingCurrent = viewing === null;
  return (
    <>
      <Dialog
        open={open}
        onClose={close}
        dismissible={!profile.isSaving}
        title="User Profile"
        className="max-w-2xl"
        description={
          <span className="flex items-center gap-2">
            {profile.currentVersion !== null
              ? `Current version: ${profile.currentVersion}`
              : 'No saved version yet'}
            <button
              type="button"
              title="View profile history"
              aria-label="View profile history"
              disabled={profile.isLoadingVersions || profile.isFetchingVersion}
              onClick={() => setHistoryOpen(true)}
              className="rounded p-1 text-gray-500 hover:bg-gray-100 disabled:opacity-50"
            >
              {profile.isLoadingVersions ? (
                <Spinner className="h-3.5 w-3.5" />
              ) : (
                <History className="h-3.5 w-3.5" />
              )}
            </button>
          </span>
        }
      >
        {viewing && (
          <div className="mb-2 flex items-center justify-between rounded-lg bg-blue-50 px-3 py-2 text-sm text-blue-700">
            <span>Viewing version {viewing.version} (read-only)</span>
            <button type="button" onClick={backToCurrent} className="font-medium hover:underline">
              Back to current
            </button>
          </div>
        )}
        {profile.isLoading && text === '' && showingCurrent ? (
          <div className="flex min-h-80 items-center justify-center">
            <Spinner className="h-5 w-5 text-gray-400" />
          </div>
        ) : (
          <textarea
            aria-label="User profile"
            value={showingCurrent ? text : viewing.profile}
            readOnly={!showingCurrent || profile.isSaving}
            onChange={(event) => setText(event.target.value)}
            placeholder="Tell Tolvek about yourself to personalize summaries..."
            className="min-h-80 w-full rounded-lg border border-gray-200 p-3 text-sm outline-none focus:border-gray-400"
          />
        )}
        <div className="mt-4 flex justify-end">
          <button
            type="button"
            disabled={!showingCurrent || text === profile.profile || profile.isSaving}
            onClick={() => void save()}
            className="rounded-lg bg-gray-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
          >
            {profile.isSaving ? 'Saving…' : 'Save profile'}
          </button>
        </div>
      </Dialog>
      <ProfileVersionsDialog
        open={open && historyOpen}
        onClose={() => setHistoryOpen(false)}
        versions={profile.versions}
        currentVersion={profile.currentVersion}
        selectedVersion={viewing?.version ?? null}
        onSelectVersion={(version) => void selectVersion(version)}
      />
    </>
  );
}
