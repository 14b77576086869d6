// The summary's dialogs as the workspace opens them: the versions list, and the summary
// details for a first summary ("transcribe") or a new version ("regenerate").
import { useState } from 'react';
import {
  SummaryDetailsDialog,
  type SummaryDetailsMode,
} from '../../features/summary/components/SummaryDetailsDialog';
import { VersionsDialog } from '../../features/summary/components/VersionsDialog';
import type { SummaryVersions } from '../../features/summary/hooks/useSummaryVersions';

export function useSummaryDialogs({
  recordingId,
  versions,
  onVersionChosen,
  onStarted,
}: {
  recordingId: string;
  versions: SummaryVersions;
  /** After a version was chosen in the list (the workspace shows the Summary tab). */
  onVersionChosen: () => void;
  /** After the service accepted a new summary or transcript (the workspace waits for it). */
  onStarted: () => void;
}) {
  const [historyOpen, setHistoryOpen] = useState(false);
  const [detailsMode, setDetailsMode] = useState<SummaryDetailsMode | null>(null);
  const settings = versions.current?.settings;

  const dialogs = (
    <>
      <VersionsDialog
        open={historyOpen}
        onClose={() => setHistoryOpen(false)}
        versions={versions.versions}
        selectedId={versions.selectedId}
        onSelect={(id) => {
          versions.setSelectedId(id);
          onVersionChosen();
        }}
      />
      <SummaryDetailsDialog
        open={detailsMode !== null}
        onClose={() => setDetailsMode(null)}
        recordingId={recordingId}
        mode={detailsMode ?? 'transcribe'}
        initialThemeId={
          detailsMode === 'regenerate' ? (settings?.themeId ?? settings?.theme_id) : undefined
        }
        initialModelId={
          detailsMode === 'regenerate' ? (settings?.modelId ?? settings?.model_id) : undefined
        }
        onSummarizationStarted={(id) => {
          versions.setSelectedId(id ?? null);
          onStarted();
        }}
        onTranscriptionStarted={onStarted}
      />
    </>
  );

  return {
    open: historyOpen || detailsMode !== null,
    openHistory: () => setHistoryOpen(true),
    openDetails: (mode: SummaryDetailsMode) => setDetailsMode(mode),
    dialogs,
  };
}

export type SummaryDialogs = ReturnType<typeof useSummaryDialogs>;
