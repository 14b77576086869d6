// New summaries on request: a regenerated version of a recording's summary, or a recording's
// first transcript and summary. Each starts "pending" and is completed after the time in
// fixture "summary-generation" (completeAfterMs), with a text that names what was asked.
import { randomUUID } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, error, json } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import { recordingsOf, type StandinRecording } from './recordings.ts';

type Json = Record<string, unknown>;

interface Choice {
  themeId: string;
  modelId: string;
  language: string;
}

const isText = (value: unknown): value is string => typeof value === 'string' && value.trim() !== '';

function completeAfterMs(state: StandinState): number {
  const { completeAfterMs: ms } = fixture<{ completeAfterMs?: unknown }>(state, 'summary-generation');
  return typeof ms === 'number' && ms >= 0 ? ms : 3000;
}

function detailOf(recording: StandinRecording): Json {
  return (recording.detail ??= {});
}

function versionsOf(recording: StandinRecording): Record<string, Json> {
  const detail = detailOf(recording);
  return (detail['summarizations'] ??= {}) as Record<string, Json>;
}

function summaryMarkdown(choice: Choice, reason?: string): string {
  const lines = [
    '## Summary',
    '',
    `Written as ${choice.themeId} by ${choice.modelId} in ${choice.language}.`,
    '',
    '- [ ] Review this summary',
  ];
  if (reason) lines.push('', `> Asked for: ${reason.replace(/\n/g, ' ')}`);
  return lines.join('\n');
}

function addPendingVersion(recording: StandinRecording, choice: Choice, reason?: string): string {
  const id = `sum-${randomUUID()}`;
  const now = new Date().toISOString();
  versionsOf(recording)[id] = {
    summarizationId: id,
    processingStatus: 'pending',
    createdAt: now,
    updatedAt: now,
    settings: { themeId: choice.themeId, modelId: choice.modelId, language: choice.language },
    ...(reason ? { regenerationReason: reason } : {}),
  };
  return id;
}

function completeVersion(recording: StandinRecording, id: string, choice: Choice, reason?: string): void {
  const version = versionsOf(recording)[id];
  if (!version) return;
  Object.assign(version, {
    processingStatus: 'completed',
    updatedAt: new Date().toISOString(),
    summary: { markdown: summaryMarkdown(choice, reason) },
    actionItems: [{ id: `${id}-review`, title: 'Review this summary' }],
  });
}

function findRecording(state: StandinState, uid: string, id: string): StandinRecording | undefined {
  return recordingsOf(state, uid).find((recording) => recording.id === id);
}

export function registerSummaryGeneration(router: Router): void {
  router.post('/api/v1/summarize/:id', ({ req, res, state }) => {
    const recording = findRecording(state, req.uid!, req.params['id']);
    if (!recording) return error(res, 404, 'Recording not found');
    const body = bodyJson<Json>(req) ?? {};
    const { theme_id: themeId, model_id: modelId, language, regeneration_reason: reason } = body;
    if (!isText(themeId) || !isText(modelId) || !isText(language))
      return error(res, 400, 'theme_id, model_id and language are required');
    if (reason !== undefined && typeof reason !== 'string') return error(res, 400, 'regeneration_reason must be text');
    const choice = { themeId, modelId, language };
    const id = addPendingVersion(recording, choice, reason);
    setTimeout(() => completeVersion(recording, id, choice, reason), completeAfterMs(state));
    json(res, 200, { success: true, summarization_id: id });
  });

  router.post('/api/v1/transcriptions/:id/transcribe-with-settings', ({ req, res, state }) => {
    const recording = findRecording(state, req.uid!, req.params['id']);
    if (!recording) return error(res, 404, 'Recording not found');
    const { themeId, modelId, language } = bodyJson<Json>(req) ?? {};
    if (!isText(themeId) || !isText(modelId) || !isText(language))
      return error(res, 400, 'themeId, modelId and language are required');
    const choice = { themeId, modelId, language };
    const detail = detailOf(recording);
    detail['metadata'] = {
      ...(detail['metadata'] as Json),
      isProcessingTranscription: true,
      transcriptionStatus: 'processing',
    };
    setTimeout(() => {
      detail['metadata'] = {
        ...(detail['metadata'] as Json),
        isProcessingTranscription: false,
        transcriptionStatus: 'completed',
      };
      detail['transcription'] ??= {
        processingStatus: 'completed',
        transcription: {
          segments: [{ id: 'seg-1', text: 'Transcribed on request.', speaker: 'SPEAKER_01', start: 0, end: 2 }],
        },
      };
      const id = addPendingVersion(recording, choice);
      completeVersion(recording, id, choice);
    }, completeAfterMs(state));
    json(res, 200, { success: true });
  });
}
