// The library's "Export Summary" of one recording: its summary, action items, mind map and
// transcription as PDFs, in one archive the host writes where the user picks (a browser
// downloads each file).
import { normalizeActionItems } from '../../../lib/recordings/model/action-items';
import {
  applySpeakerNamesToSummary,
  replaceSpeakerNamesDeep,
} from '../../../lib/recordings/model/speakers';
import { summaryText, summaryToBlocks } from '../../../lib/recordings/model/summary';
import { normalizeTranscript } from '../../../lib/recordings/model/transcript';
import type {
  Recording,
  RecordingDetail,
  Summarization,
  TranscriptSegment,
} from '../../../lib/recordings/model/types';
import { fileNameOf } from '../../../lib/recordings/save-audio';
import { dismissToast, toastError, toastLoading, toastSuccess } from '../../../lib/toast';
import { bytesToBase64 } from '../../../platform/desktop/base64';
import { isDesktop } from '../../../platform/host';
import {
  downloadFilesSeparately,
  exportAsZipToFile,
  pickArchivePath,
} from '../archive/save-archive';
import type { ExportServices } from '../builders/export-services';
import { tidyMarkdown } from '../model/markdown-text';
import { notesArchiveName, recordingBaseName } from '../model/names';
import { actionItemsAsText } from '../model/text-forms';
import type { ExportFile } from '../model/types';
import { summaryDocument, type DocumentSetting } from '../pdf/documents';
import { plainDocument } from '../pdf/plain-document';

const time = (value: string | undefined) => {
  const parsed = value ? Date.parse(value) : NaN;
  return Number.isNaN(parsed) ? 0 : parsed;
};

const versionSummary = (version: Summarization) => version.v2?.summary ?? version.summary;

/** The newest completed version that has a summary, else the newest version. */
export function exportedVersion(detail: RecordingDetail): Summarization | undefined {
  const versions = Object.values(detail.summarizations ?? {})
    .filter((version): version is Summarization => typeof version === 'object' && version !== null)
    .sort((a, b) => time(b.updatedAt ?? b.createdAt) - time(a.updatedAt ?? a.createdAt));
  return (
    versions.find(
      (version) => version.processingStatus === 'completed' && Boolean(versionSummary(version)),
    ) ?? versions[0]
  );
}

/** Speaker key → profile name, else label, else the key. */
function speakerNamesOf(detail: RecordingDetail): Map<string, string> {
  const names = new Map<string, string>();
  for (const [key, speaker] of Object.entries(detail.speakers ?? {})) {
    names.set(key, speaker?.speakerProfile?.name || speaker?.label || key);
  }
  return names;
}

export function transcriptionLines(
  segments: TranscriptSegment[],
  names: Map<string, string>,
): string[] {
  const lines: string[] = [];
  let previous: string | undefined;
  for (const segment of segments) {
    const key = segment.speakerLabel || segment.speaker || 'Speaker';
    const speaker = names.get(key) ?? key;
    if (speaker !== previous) {
      if (previous !== undefined) lines.push('');
      lines.push(`${speaker}:`);
      previous = speaker;
    }
    lines.push(segment.text || '');
  }
  return lines;
}

const pdfFile = (filename: string, bytes: Uint8Array): ExportFile => ({
  filename,
  data: bytesToBase64(bytes),
});

/** The files of one recording, its speakers called by the names the user gave them. */
export async function recordingFiles(
  detail: RecordingDetail,
  recording: Recording,
  services: ExportServices,
): Promise<ExportFile[]> {
  const version = exportedVersion(detail);
  const summary = applySpeakerNamesToSummary(
    version ? versionSummary(version) : undefined,
    detail.speakers,
  );
  const items = replaceSpeakerNamesDeep(
    normalizeActionItems(version?.v2?.actionItems ?? version?.actionItems),
    detail.speakers,
  );
  const segments = normalizeTranscript(detail.transcription?.transcription);
  const title = detail.recording?.title || recording.title || undefined;
  const setting: DocumentSetting = {
    duration: recording.duration ?? detail.recording?.duration,
    fonts: await services.fonts(),
    now: services.now?.(),
    recordingTitle: title,
  };
  const files: ExportFile[] = [];

  const text = summaryText(summary);
  const blocks = summaryToBlocks(summary);
  if (text.trim() !== '') {
    files.push(
      pdfFile(
        'summary.pdf',
        summaryDocument([{ type: 'paragraph', text: tidyMarkdown(text) }], setting),
      ),
    );
  } else if (
    blocks.some((block) =>
      block.type === 'list' ? block.items.length > 0 : block.text.trim() !== '',
    )
  ) {
    files.push(pdfFile('summary.pdf', summaryDocument(blocks, setting)));
  }
  if (items.length > 0) {
    files.push(
      pdfFile(
        'action-items.pdf',
        plainDocument('Action items', actionItemsAsText(items).split('\n'), title),
      ),
    );
  }
  try {
    const mindMap = await services.mindMapPdf?.(version, title);
    if (mindMap) files.push(pdfFile('mindmap.pdf', mindMap));
  } catch (cause) {
    console.error('Failed to export mind map via renderer:', cause);
  }
  if (segments.length > 0) {
    files.push(
      pdfFile(
        'transcription.pdf',
        plainDocument('Transcription', transcriptionLines(segments, speakerNamesOf(detail)), title),
      ),
    );
  }
  return files;
}

export async function exportRecording(
  recording: Recording,
  services: ExportServices,
): Promise<void> {
  // Each outcome replaces this toast in place.
  const loading = toastLoading('Exporting recording...');
  try {
    const detail = await services.fetchDetail(
      recording.id,
      await services.orgContext().catch(() => undefined),
    );
    const files = await recordingFiles(detail, recording, services);
    if (files.length === 0) {
      toastError('No content available to export.', { id: loading });
      return;
    }
    const base = recordingBaseName(detail.recording?.title || recording.title, recording.id);
    const zipName = notesArchiveName(base, services.now?.().getTime());
    if (!isDesktop()) {
      await downloadFilesSeparately(files, base);
      toastSuccess("Files downloaded to your browser's download folder", { id: loading });
      return;
    }
    const target = await pickArchivePath(zipName, 'Export notes');
    if (!target) {
      dismissToast(loading);
      return;
    }
    const written = await exportAsZipToFile(files, target, zipName);
    toastSuccess(`Exported: ${fileNameOf(written || target, zipName)}`, { id: loading });
  } catch (cause) {
    console.error('Failed to export recording:', cause);
    toastError('Unable to export the recording. Please try again.', { id: loading });
  }
}
