// The saved versions of the user profile, newest first; choosing one shows it.
import { Dialog } from '../../../components/settings/Dialog';
import type { ProfileVersion } from '../api/profile-versions';

const SOURCES: Record<string, string> = {
  manual: 'Manual edit',
  ai_generation: 'Auto-generated',
  backfill: 'Backfill',
  legacy: 'Legacy',
};

const created = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  year: 'numeric',
  hour: 'numeric',
  minute: '2-digit',
  hour12: true,
});

export function versionLine(version: ProfileVersion): string {
  const time = version.created_at ? new Date(version.created_at) : null;
  const when = time && !Number.isNaN(time.getTime()) ? created.format(time) : 'Unknown date';
  return `${when} · ${SOURCES[version.source ?? ''] ?? 'Unknown source'}`;
}

export function ProfileVersionsDialog({
  open,
  onClose,
  versions,
  currentVersion,
  selectedVersion,
  onSelectVersion,
}: {
  open: boolean;
  onClose: () => void;
  versions: ProfileVersion[];
  currentVersion: number | null;
  selectedVersion: number | null;
  onSelectVersion: (version: number) => void;
}) {
  const sorted = [...versions].sort((a, b) => b.version - a.version);
  return (
    <Dialog
      open={open}
      onClose={onClose}
      title="Profile versions"
      description="Select to view any previous version"
    >
      {sorted.length === 0 ? (
        <p className="py-4 text-center text-sm text-gray-500">No profile versions available</p>
      ) : (
        <ul className="space-y-1">
          {sorted.map((version) => {
            const selected = version.version === (selectedVersion ?? currentVersion);
            return (
              <li key={version.version}>
                <button
                  type="button"
                  onClick={() => onSelectVersion(version.version)}
                  className="w-full rounded-lg px-3 py-2 text-left hover:bg-gray-50"
                >
                  <span
                    className={`text-sm font-medium ${selected ? 'text-blue-600' : 'text-gray-900'}`}
                  >
                    Version {version.version}
                  </span>
                  {(version.version === currentVersion || version.is_current) && (
                    <span className="ml-2 rounded bg-gray-100 px-1.5 py-0.5 text-[11px] text-gray-600">
                      Current
                    </span>
                  )}
                  <span className="block text-xs text-gray-500">{versionLine(version)}</span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </Dialog>
  );
}
