// The export documents' worker: builds each document it is asked for and hands its bytes
// back. The fonts come with the first request and are kept for the ones after it.
import { buildDocument } from './document-request';
import type { DocumentReply, DocumentTask } from './document-messages';
import type { ExportFonts } from './fonts';

interface WorkerScope {
  onmessage: ((event: MessageEvent<DocumentTask>) => void) | null;
  postMessage(message: DocumentReply, transfer?: Transferable[]): void;
}

const scope = self as unknown as WorkerScope;
let fonts: ExportFonts = {};

scope.onmessage = ({ data: task }) => {
  if (task.fonts) fonts = task.fonts;
  try {
    const bytes = buildDocument(task.request, { ...task.setting, fonts });
    scope.postMessage({ id: task.id, bytes }, [bytes.buffer]);
  } catch (cause) {
    scope.postMessage({
      id: task.id,
      error: cause instanceof Error ? cause.message : String(cause),
    });
  }
};
