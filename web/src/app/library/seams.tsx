// Places on the library page for dialogs and panels that arrive with their own areas: each
// renders nothing (or says the action is not available yet) until its area replaces it here.
import type { Recording } from '../../lib/recordings/model/types';
import { toastInfo } from '../../lib/toast';

/** The command palette (opened from the title bar's search). */
export function CommandPaletteSeam() {
  return null;
}

/** The settings overview of the Settings tab. */
export function SettingsOverviewSeam({ section }: { section: string | undefined }) {
  return (
    <div
      data-seam="settings-overview"
      data-section={section ?? ''}
      className="p-8 text-[13px] text-[#8A8A8A]"
    >
      Settings
    </div>
  );
}

/** The Ask tab's chat. */
export function AskTabSeam() {
  return <div data-seam="ask" className="p-8 text-[13px] text-[#8A8A8A]" />;
}

/** The tasks page. */
export function TasksTabSeam() {
  return <div data-seam="tasks" className="p-8 text-[13px] text-[#8A8A8A]" />;
}

/** The device sync sheet. */
export function DeviceSyncSheetSeam({ open }: { open: boolean; onClose: () => void }) {
  return open ? <div data-seam="device-sync-sheet" hidden /> : null;
}

/**
 * The browser's sync onboarding; once the user goes on, it asks for the device's folder
 * and then `onComplete` opens the sheet.
 */
export function SyncOnboardingSeam({
  open,
}: {
  open: boolean;
  onClose: () => void;
  onComplete: () => void;
}) {
  return open ? <div data-seam="sync-onboarding" hidden /> : null;
}

/** The off-screen mind-map renderer the exports draw with. */
export function MindMapRendererSeam() {
  return null;
}

/** The single export of one recording. */
export function exportRecordingSeam(recording: Recording): Promise<void> {
  void recording;
  toastInfo('Export is not available yet');
  return Promise.resolve();
}

/** The quick export of several recordings. */
export function quickMultiExportSeam(recordings: Recording[]): Promise<void> {
  void recordings;
  toastInfo('Export is not available yet');
  return Promise.resolve();
}
