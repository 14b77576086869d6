// POST a batch of segment edits: new texts, or new speakers for single segments.
import { networkRequester } from '../../api/network-requester';
import { transcriptEditV1 } from './paths';

export type TranscriptAction =
  | { type: 'edit_text'; segmentIndex: number; text: string }
  | { type: 'edit_speaker'; segmentIndex: number; speakerId: string };

export async function postTranscriptBatch(
  recordingId: string,
  actions: TranscriptAction[],
  { editTranslation = false }: { editTranslation?: boolean } = {},
): Promise<void> {
  await networkRequester.post(transcriptEditV1(recordingId, 'batch'), {
    query: editTranslation ? { editTranslation: true } : undefined,
    body: { actions },
  });
}
