// Everything one recording contributes to a multi-recording archive, in its own folder.
import { normalizeActionItems } from '../../../lib/recordings/model/action-items';
import {
  applySpeakerNamesToSummary,
  replaceSpeakerNamesDeep,
} from '../../../lib/recordings/model/speakers';
import { normalizeTranscript } from '../../../lib/recordings/model/transcript';
import type {
  Recording,
  RecordingDetail,
  Speaker,
  Summarization,
} from '../../../lib/recordings/model/types';
import type { OrgContext } from '../../../lib/recordings/recording-path';
import { exportFolderName } from '../model/names';
import type { ArchiveFile, ExportOptions, ExportType, MadeFile } from '../model/types';
import type { ExportServices } from './export-services';
import {
  buildActionItemsFile,
  buildAudioFile,
  buildMindMapFile,
  buildSummaryFile,
  buildTranscriptFile,
  type DocumentContent,
} from './format-builders';

/** Speaker label → profile name, else label; "SPEAKER_02" is also known as "Speaker 2". */
export function exportSpeakerNames(
  speakers: Record<string, Speaker | null | undefined> | null | undefined,
): Map<string, string> {
  const names = new Map<string, string>();
  for (const [key, speaker] of Object.entries(speakers ?? {})) {
    const name = speaker?.speakerProfile?.name || speaker?.label;
    if (!name) continue;
    names.set(key, name);
    const numbered = /^SPEAKER_(\d+)$/.exec(key);
    if (numbered) names.set(`Speaker ${Number(numbered[1])}`, name);
  }
  return names;
}

/** The newest version by its update (else creation) time. */
export function newestVersion(detail: RecordingDetail): Summarization | undefined {
  const stamp = (version: Summarization) => version.updatedAt || version.createdAt || '';
  return Object.values(detail.summarizations ?? {})
    .filter((version): version is Summarization => typeof version === 'object' && version !== null)
    .sort((a, b) => (stamp(a) < stamp(b) ? 1 : stamp(a) > stamp(b) ? -1 : 0))[0];
}

export async function buildRecordingEntries(
  recording: Recording,
  position: number,
  options: ExportOptions,
  org: OrgContext | undefined,
  services: ExportServices,
): Promise<MadeFile[]> {
  const folder = exportFolderName(recording, position);
  const detail = await services.fetchDetail(recording.id, org);
  const names = exportSpeakerNames(detail.speakers);
  const version = newestVersion(detail);
  const rawSummary = version?.v2?.summary ?? version?.summary;
  const summary = applySpeakerNamesToSummary(rawSummary, detail.speakers);
  const items = normalizeActionItems(
    replaceSpeakerNamesDeep(version?.v2?.actionItems ?? version?.actionItems, detail.speakers),
  );
  const segments = normalizeTranscript(detail.transcription?.transcription);
  const title = recording.title || '';
  const content = (type: ExportType): DocumentContent => ({
    folder,
    format: options.formats[type] ?? 'pdf',
    duration: recording.duration ?? detail.recording?.duration,
    title,
  });

  const files: MadeFile[] = [];
  for (const type of options.types) {
    let file: ArchiveFile | undefined;
    if (type === 'summary' && summary !== undefined && summary !== null && summary !== '') {
      file = await buildSummaryFile(content(type), summary, services);
    } else if (type === 'actionItems' && items.length > 0) {
      file = await buildActionItemsFile(content(type), items, services);
    } else if (type === 'transcript' && segments.length > 0) {
      file = await buildTranscriptFile(content(type), segments, names, services);
    } else if (type === 'mindMap') {
      file = await buildMindMapFile(content(type), version, services);
    } else if (type === 'audio' && detail.recording?.path) {
      file = await buildAudioFile(folder, recording.id, detail.recording.path, title, services);
      if (!file) console.error(`Failed to download audio for ${recording.id}`);
    }
    if (file) files.push({ type, file });
  }
  return files;
}
