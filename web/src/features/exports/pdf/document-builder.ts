// Export documents are built in a worker of their own. The PDF library makes several MiB of
// short-lived objects for every document (the fonts parsed and cut down, every line laid
// out), and in the page they piled up in its large heap between collections, so a long
// bulk export grew the web process with every recording. The worker's heap holds little
// that lives, so it collects often and stays small, and it is ended once no document has
// been asked of it for a while. Where no worker can run (tests, a worker that fails to
// load), documents are built in the page.
import { buildDocument, type DocumentRequest } from './document-request';
import type { DocumentReply, DocumentTask } from './document-messages';
import type { DocumentSetting } from './documents';
import type { ExportFonts } from './fonts';

export type DocumentBuilder = (
  request: DocumentRequest,
  setting: DocumentSetting,
) => Promise<Uint8Array>;

/** The worker's side as the builder uses it; a browser's Worker is one. */
export interface DocumentWorker {
  postMessage(task: DocumentTask): void;
  addEventListener(type: 'message', listener: (event: MessageEvent<DocumentReply>) => void): void;
  addEventListener(type: 'error', listener: (event: Event) => void): void;
  terminate(): void;
}

/** How long a worker with nothing to do is kept. */
export const WORKER_IDLE_MS = 5000;
/** A worker that has built this many documents is replaced once it is idle: its heap keeps
 * part of what each document made, and only ending the worker gives all of it back. */
export const DOCUMENTS_PER_WORKER = 10;

function spawnDocumentWorker(): DocumentWorker | undefined {
  if (typeof Worker !== 'function') return undefined;
  try {
    return new Worker(new URL('./document-worker.ts', import.meta.url), {
      type: 'module',
      name: 'export-documents',
    });
  } catch {
    return undefined;
  }
}

interface Waiting {
  request: DocumentRequest;
  setting: DocumentSetting;
  resolve: (bytes: Uint8Array) => void;
  reject: (cause: Error) => void;
}

const inPage: DocumentBuilder = (request, setting) => {
  try {
    return Promise.resolve(buildDocument(request, setting));
  } catch (cause) {
    return Promise.reject(cause instanceof Error ? cause : new Error(String(cause)));
  }
};

export function createDocumentBuilder(
  spawn: () => DocumentWorker | undefined = spawnDocumentWorker,
  idleMs: number = WORKER_IDLE_MS,
  documentsPerWorker: number = DOCUMENTS_PER_WORKER,
): DocumentBuilder {
  let worker: DocumentWorker | undefined;
  let built = 0;
  let sentFonts: ExportFonts | undefined;
  /** Once a worker failed to run, every document is built in the page. */
  let broken = false;
  let nextId = 1;
  let idle: ReturnType<typeof setTimeout> | undefined;
  const waiting = new Map<number, Waiting>();

  const end = () => {
    worker?.terminate();
    worker = undefined;
    sentFonts = undefined;
    built = 0;
  };

  const settle = (id: number, settleOne: (entry: Waiting) => void) => {
    const entry = waiting.get(id);
    if (!entry) return;
    waiting.delete(id);
    built++;
    settleOne(entry);
    if (waiting.size > 0) return;
    if (built >= documentsPerWorker) end();
    else idle = setTimeout(end, idleMs);
  };

  const fail = (event: Event) => {
    console.warn('[Exports] The document worker failed; documents are built in the page:', event);
    broken = true;
    end();
    const stranded = [...waiting.values()];
    waiting.clear();
    for (const entry of stranded) {
      inPage(entry.request, entry.setting).then(entry.resolve, entry.reject);
    }
  };

  const start = (): DocumentWorker | undefined => {
    if (worker || broken) return worker;
    worker = spawn();
    if (!worker) {
      broken = true;
      return undefined;
    }
    worker.addEventListener('message', ({ data: reply }) => {
      settle(reply.id, (entry) =>
        'bytes' in reply ? entry.resolve(reply.bytes) : entry.reject(new Error(reply.error)),
      );
    });
    worker.addEventListener('error', fail);
    return worker;
  };

  return (request, setting) => {
    clearTimeout(idle);
    const running = start();
    if (!running) return inPage(request, setting);
    const id = nextId++;
    const { fonts, ...rest } = setting;
    const task: DocumentTask = { id, request, setting: rest };
    if (fonts !== sentFonts) {
      task.fonts = fonts;
      sentFonts = fonts;
    }
    return new Promise((resolve, reject) => {
      waiting.set(id, { request, setting, resolve, reject });
      running.postMessage(task);
    });
  };
}
