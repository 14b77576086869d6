// The user's library of voices across recordings: search, rename, delete, merge, and the
// recordings each voice speaks in.
import { Loader2, Search } from 'lucide-react';
import { useMemo, useState, type ReactNode } from 'react';
import { SettingsPageHeader } from '../../../components/settings/SettingsRows';
import { DeleteSpeakerDialog } from '../../../components/speakers/DeleteSpeakerDialog';
import { MergeSpeakersDialog } from '../../../components/speakers/MergeSpeakersDialog';
import { RenameSpeakerDialog } from '../../../components/speakers/RenameSpeakerDialog';
import { useAuth } from '../../../lib/auth/useAuth';
import { userSpeakerDisplayName, type UserSpeaker } from '../../../lib/speakers/user-speaker';
import { useSpeakerLibrary } from '../hooks/useSpeakerLibrary';
import { librarySections, type LibraryRow } from '../model/library-list';
import { RecordingsDialog } from './RecordingsDialog';
import { SpeakerLibraryRow } from './SpeakerLibraryRow';

type Open =
  { kind: 'rename' | 'delete' | 'recordings'; speaker: UserSpeaker } | { kind: 'merge' } | null;

function Section({
  title,
  rows,
  render,
}: {
  title: string;
  rows: LibraryRow[];
  render: (row: LibraryRow) => ReactNode;
}) {
  if (rows.length === 0) return null;
  return (
    <section aria-label={title} className="mb-5">
      <h2 className="mb-2 px-3 text-[12px] font-medium uppercase tracking-wide text-[#8E8E93]">
        {title}
      </h2>
      <ul>{rows.map(render)}</ul>
    </section>
  );
}

export function SpeakerLibraryPage() {
  const { user } = useAuth();
  const library = useSpeakerLibrary(user?.uid);
  const [search, setSearch] = useState('');
  const [showUntagged, setShowUntagged] = useState(true);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [open, setOpen] = useState<Open>(null);
  const sections = useMemo(
    () => librarySections(library.speakers, search),
    [library.speakers, search],
  );
  const close = () => setOpen(null);

  const renderRow = (row: LibraryRow) => (
    <SpeakerLibraryRow
      key={row.speaker.speakerId}
      row={row}
      menuOpen={menuFor === row.speaker.speakerId}
      onMenu={(isOpen) => setMenuFor(isOpen ? row.speaker.speakerId : null)}
      onViewRecordings={() => setOpen({ kind: 'recordings', speaker: row.speaker })}
      onRename={() => setOpen({ kind: 'rename', speaker: row.speaker })}
      onDelete={() => setOpen({ kind: 'delete', speaker: row.speaker })}
    />
  );

  const nothingFound =
    search.trim() !== '' &&
    sections.tagged.length === 0 &&
    (!showUntagged || sections.untagged.length === 0);

  let body;
  if (library.loading) {
    body = (
      <div className="flex justify-center py-16">
        <Loader2 className="h-6 w-6 animate-spin text-[#8E8E93]" aria-label="Loading speakers" />
      </div>
    );
  } else if (library.failed) {
    body = (
      <p className="rounded-xl bg-[#FFF2F2] px-4 py-3 text-[14px] text-[#EB4442]">
        Failed to load speakers
      </p>
    );
  } else if (library.speakers.length === 0) {
    body = <p className="py-16 text-center text-[14px] text-[#8E8E93]">No speakers yet</p>;
  } else {
    body = (
      <>
        <div className="mb-3 flex items-center gap-2 rounded-xl bg-[#F2F2F7] px-3 py-2">
          <Search className="h-4 w-4 text-[#8E8E93]" aria-hidden="true" />
          <input
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            placeholder="Search speakers..."
            aria-label="Search speakers"
            className="min-w-0 flex-1 bg-transparent text-[14px] outline-none"
          />
        </div>
        <label className="mb-4 flex items-center justify-between px-3 py-2 text-[14px] text-[#111111]">
          Show Untagged Speakers
          <input
            type="checkbox"
            role="switch"
            checked={showUntagged}
            onChange={(event) => setShowUntagged(event.target.checked)}
            className="h-4 w-4"
          />
        </label>
        {nothingFound ? (
          <p className="rounded-xl bg-[#F2F2F7] px-4 py-6 text-center text-[14px] text-[#8E8E93]">
            No speaker found
          </p>
        ) : (
          <>
            <Section title="Tagged Speakers" rows={sections.tagged} render={renderRow} />
            {showUntagged && (
              <Section title="Untagged Speakers" rows={sections.untagged} render={renderRow} />
            )}
          </>
        )}
      </>
    );
  }

  const speaker = open && open.kind !== 'merge' ? open.speaker : null;
  return (
    <div data-section="speakers" className="mx-auto max-w-2xl">
      <SettingsPageHeader
        backTo="/app/settings"
        title="Speaker Management"
        actions={
          library.speakers.length >= 2 && (
            <button
              type="button"
              onClick={() => setOpen({ kind: 'merge' })}
              className="rounded-lg bg-[#111111] px-3 py-1.5 text-[13px] font-medium text-white hover:bg-[#2A2A2A]"
            >
              Merge
            </button>
          )
        }
      />
      {body}
      <RenameSpeakerDialog
        open={open?.kind === 'rename'}
        title="Rename speaker"
        confirmLabel="Save"
        initialName={speaker?.name ?? ''}
        saving={false}
        onConfirm={(name) => {
          if (speaker) void library.rename(speaker.speakerId, name);
          close();
        }}
        onCancel={close}
      />
      <DeleteSpeakerDialog
        open={open?.kind === 'delete'}
        speakerName={speaker ? userSpeakerDisplayName(speaker) : ''}
        deleting={false}
        onConfirm={() => {
          if (speaker) void library.remove(speaker.speakerId);
          close();
        }}
        onCancel={close}
      />
      <MergeSpeakersDialog
        open={open?.kind === 'merge'}
        speakers={library.speakers.map((entry) => ({
          speakerId: entry.speakerId,
          label: userSpeakerDisplayName(entry),
          name: entry.name,
        }))}
        merging={false}
        onConfirm={(targetId, sourceIds) => {
          void library.merge(targetId, sourceIds);
          close();
        }}
        onCancel={close}
      />
      {open?.kind === 'recordings' && (
        <RecordingsDialog
          speakerName={userSpeakerDisplayName(open.speaker)}
          recordingIds={open.speaker.recordingIds}
          onClose={close}
        />
      )}
    </div>
  );
}
