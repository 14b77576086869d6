// Places on the library page for dialogs and panels that arrive with their own areas: each
// renders nothing (or says the action is not available yet) until its area replaces it here.
import type { Recording } from '../../lib/recordings/model/types';
import { toastInfo } from '../../lib/toast';

/** The Ask tab's chat. */
export function AskTabSeam() {
  return <div data-seam="ask" className="p-8 text-[13px] text-[#8A8A8A]" />;
}

/** The tasks page. */
export function TasksTabSeam() {
  return <div data-seam="tasks" className="p-8 text-[13px] text-[#8A8A8A]" />;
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

/** The bulk export dialog, offered the recordings of the library's active list. */
export function openBulkExportSeam(recordings: Recording[]): void {
  void recordings;
  toastInfo('Export is not available yet');
}
