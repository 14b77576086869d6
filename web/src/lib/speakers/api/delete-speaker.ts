// DELETE a speaker from a recording, by its label.
import { networkRequester } from '../../api/network-requester';
import { pathPart, transcriptEditV2 } from './paths';

export async function deleteSpeakerByLabel(recordingId: string, label: string): Promise<void> {
  await networkRequester.delete(
    transcriptEditV2(recordingId, `speaker-by-label/${pathPart(label)}`),
    {
      query: { editTranslation: true },
    },
  );
}
