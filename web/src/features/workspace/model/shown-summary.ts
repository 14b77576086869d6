// The summary and action items as the workspace shows, copies and downloads them: speaker
// labels ("SPEAKER_02") read as the speakers' names, and an edit not yet on the service
// wins over the fetched text.
import {
  applySpeakerNamesToSummary,
  replaceSpeakerNamesDeep,
  type SpeakerMap,
} from '../../../lib/recordings/model/speakers';
import { summaryText } from '../../../lib/recordings/model/summary';
import type { ActionItem } from '../../../lib/recordings/model/types';

export function shownSummary(
  fetched: unknown,
  unsyncedText: string | undefined,
  speakers: SpeakerMap | null | undefined,
): { content: unknown; markdown: string } {
  const source = unsyncedText !== undefined ? { markdown: unsyncedText } : fetched;
  const content = applySpeakerNamesToSummary(source, speakers);
  return { content, markdown: summaryText(content) };
}

export function shownActionItems(
  items: ActionItem[],
  speakers: SpeakerMap | null | undefined,
): ActionItem[] {
  return replaceSpeakerNamesDeep(items, speakers);
}
