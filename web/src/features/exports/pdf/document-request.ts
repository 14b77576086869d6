// What a document is made of, as plain data: it can be built where it is asked for or
// handed to the document worker whole.
import type {
  ActionItem,
  SummaryBlock,
  TranscriptSegment,
} from '../../../lib/recordings/model/types';
import type { SpeakerNames } from '../model/text-forms';
import {
  actionItemsDocument,
  summaryDocument,
  transcriptDocument,
  type DocumentSetting,
} from './documents';

export type DocumentRequest =
  | { kind: 'summary'; blocks: SummaryBlock[] }
  | { kind: 'actionItems'; items: ActionItem[] }
  | { kind: 'transcript'; segments: TranscriptSegment[]; names: SpeakerNames };

export function buildDocument(request: DocumentRequest, setting: DocumentSetting): Uint8Array {
  switch (request.kind) {
    case 'summary':
      return summaryDocument(request.blocks, setting);
    case 'actionItems':
      return actionItemsDocument(request.items, setting);
    case 'transcript':
      return transcriptDocument(request.segments, request.names, setting);
  }
}
