// New summary versions on request, pending first and completed a moment later.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const standin = useStandinPerFile();
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
let token: string;

beforeEach(async () => {
  token = await standin.control.issueToken('user-ada');
  await fetch(`${standin.origin}/__control/fixtures/summary-generation`, {
    method: 'PUT',
    body: JSON.stringify({ completeAfterMs: 1000 }),
  });
});

const call = (method: string, path: string, body?: unknown) => callAs(standin.origin, token, method, path, body);
const versionsOf = async (id: string) =>
  (await call('GET', `/api/v1/recordings/${id}`)).body.data.summarizations as Record<string, Record<string, unknown>>;
// Completion comes on a timer; polled so that a slow machine only waits longer.
const eventually = (check: () => Promise<void>) => vi.waitFor(check, { timeout: 10_000, interval: 100 });

describe('summary generation', () => {
  it('a regeneration adds a pending version that completes with the reason it was given', async () => {
    const reply = await call('POST', `/api/v1/summarize/${PLANNING}`, {
      theme_id: 'meeting_note',
      model_id: 'claudeSonnet45',
      language: 'en',
      is_regeneration: true,
      regeneration_reason: 'Other details',
    });
    expect(reply.status).toBe(200);
    const id = reply.body.summarization_id as string;
    expect((await versionsOf(PLANNING))[id]).toMatchObject({ processingStatus: 'pending' });
    await eventually(async () => {
      const version = (await versionsOf(PLANNING))[id];
      expect(version).toMatchObject({ processingStatus: 'completed', settings: { themeId: 'meeting_note' } });
      expect(JSON.stringify(version?.['summary'])).toContain('Other details');
    });
  });

  it('a first transcription marks the recording as being transcribed, then adds transcript and summary', async () => {
    const reply = await call('POST', `/api/v1/transcriptions/${PLANNING}/transcribe-with-settings`, {
      themeId: 'auto_detect',
      modelId: 'gemini3FlashPreview',
      language: 'de',
    });
    expect(reply.status).toBe(200);
    const before = (await call('GET', `/api/v1/recordings/${PLANNING}`)).body.data;
    expect(before.metadata).toMatchObject({ isProcessingTranscription: true });
    await eventually(async () => {
      const after = (await call('GET', `/api/v1/recordings/${PLANNING}`)).body.data;
      expect(after.metadata).toMatchObject({ isProcessingTranscription: false, transcriptionStatus: 'completed' });
      expect(
        Object.values(after.summarizations as object).some(
          (v: { settings?: { language?: string } }) => v.settings?.language === 'de',
        ),
      ).toBe(true);
    });
  });

  it.each([
    ['POST', '/api/v1/summarize/missing', { theme_id: 'a', model_id: 'b', language: 'en' }, 404],
    ['POST', `/api/v1/summarize/${PLANNING}`, { theme_id: 'a', language: 'en' }, 400],
    [
      'POST',
      `/api/v1/summarize/${PLANNING}`,
      { theme_id: 'a', model_id: 'b', language: 'en', regeneration_reason: 5 },
      400,
    ],
    ['POST', `/api/v1/transcriptions/${PLANNING}/transcribe-with-settings`, { themeId: 'a' }, 400],
  ])('%s %s with %j answers %i', async (method, path, body, status) => {
    expect((await call(method, path, body)).status).toBe(status);
  });
});
