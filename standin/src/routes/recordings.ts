// The signed-in user's recordings (fixture "recordings": uid → list of recordings, each a
// list item with its full detail under "detail"), their creation by the desktop's upload
// worker, and the signed storage addresses their audio goes to and comes from.
import type { Router } from '../router.ts';
import { bodyJson, data, error, json, requestOrigin } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import { signStorageUrl } from '../storage.ts';
import { processWhenReady } from '../processing/process-upload.ts';
import { pushNotification } from './notifications.ts';
import { moveToBin } from './recycle-bin.ts';
import { applyRecordingEdit } from './recording-edits.ts';

export interface StandinRecording {
  id: string;
  title?: string | null;
  description?: string | null;
  recordingAt?: string;
  createdAt?: string;
  duration?: number;
  gradientData?: unknown;
  hasSummarization?: boolean;
  summarization?: unknown;
  tags?: unknown[];
  speakerCount?: number | null;
  /** Storage key of the audio. */
  cloudUrl?: string;
  size?: number;
  /** The rest of the detail: transcription, summarizations, speakers, metadata, calendarEvent. */
  detail?: Record<string, unknown>;
}

interface CreateBody {
  recording_id?: unknown;
  title?: unknown;
  duration?: unknown;
  size?: unknown;
  cloud_url?: unknown;
  recording_at?: unknown;
  gradient_data?: unknown;
}

const SIGNED_URL_TTL_MS = 900_000;
const MAX_PAGE = 250;

export function recordingsOf(state: StandinState, uid: string): StandinRecording[] {
  const all = fixture<Record<string, StandinRecording[]>>(state, 'recordings');
  return (all[uid] ??= []);
}

function ownerOf(state: StandinState, id: string): string | undefined {
  const all = fixture<Record<string, StandinRecording[]>>(state, 'recordings');
  return Object.keys(all).find((uid) => all[uid].some((recording) => recording.id === id));
}

export const sortKey = (recording: StandinRecording) =>
  Date.parse(recording.recordingAt ?? recording.createdAt ?? '') || 0;

export function listItem(recording: StandinRecording): Omit<StandinRecording, 'detail' | 'cloudUrl' | 'size'> {
  const { detail: _detail, cloudUrl: _cloudUrl, size: _size, ...item } = recording;
  return item;
}

export function detailOf(recording: StandinRecording, include: string | null): Record<string, unknown> {
  const { detail = {}, ...item } = recording;
  const path = item.cloudUrl?.split('/').pop();
  const record = {
    id: item.id,
    title: item.title ?? null,
    description: item.description ?? null,
    duration: item.duration ?? 0,
    path,
    recordingAt: item.recordingAt,
    createdAt: item.createdAt,
    ...((detail['recording'] as Record<string, unknown> | undefined) ?? {}),
  };
  if (include === 'recording') return { recording: record };
  const { recording: _recording, ...rest } = detail;
  return {
    recording: record,
    transcription: null,
    summarizations: {},
    speakers: {},
    tags: item.tags ?? [],
    metadata: {},
    calendarEvent: null,
    ...rest,
  };
}

const isText = (value: unknown): value is string => typeof value === 'string' && value.length > 0;
const isCount = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && value >= 0;

/**
 * Moves the user's recording to their recycle bin and tells the user's change feed; false
 * when there is none.
 */
export function removeRecording(state: StandinState, uid: string, id: string): boolean {
  const list = recordingsOf(state, uid);
  const index = list.findIndex((r) => r.id === id);
  if (index < 0) return false;
  const [removed] = list.splice(index, 1);
  moveToBin(state, uid, removed);
  pushNotification(state, uid, { type: 'recording_deleted', status: 'deleted', recordingId: id });
  return true;
}

export function registerRecordings(router: Router): void {
  router.get('/api/v1/recordings', ({ req, res, state }) => {
    const limit = Math.min(Math.max(Number(req.query.get('limit') ?? 50) || 50, 1), MAX_PAGE);
    const offset = Number(req.query.get('cursor') ?? 0);
    if (!Number.isInteger(offset) || offset < 0) return error(res, 400, 'Invalid cursor');
    const sorted = [...recordingsOf(state, req.uid!)].sort((a, b) => sortKey(b) - sortKey(a));
    const page = sorted.slice(offset, offset + limit).map(listItem);
    const next = offset + limit < sorted.length ? String(offset + limit) : undefined;
    json(res, 200, next === undefined ? { data: page } : { data: page, nextCursor: next });
  });

  router.get('/api/v1/recordings/:id', ({ req, res, state }) => {
    const recording = recordingsOf(state, req.uid!).find((r) => r.id === req.params['id']);
    if (!recording) return error(res, 404, 'Recording not found');
    data(res, detailOf(recording, req.query.get('include')));
  });

  router.put('/api/v1/recordings/:id', ({ req, res, state }) => {
    const recording = recordingsOf(state, req.uid!).find((r) => r.id === req.params['id']);
    if (!recording) return error(res, 404, 'Recording not found');
    const refused = applyRecordingEdit(state, req.uid!, recording, bodyJson(req));
    if (refused) return error(res, 400, refused);
    pushNotification(state, req.uid!, { type: 'recording_updated', status: 'updated', recordingId: recording.id });
    data(res, { ...listItem(recording), description: recording.description ?? null });
  });

  router.delete('/api/v1/recordings/:id', ({ req, res, state }) => {
    if (!removeRecording(state, req.uid!, req.params['id'])) return error(res, 404, 'Recording not found');
    json(res, 200, { success: true });
  });

  // Title, description and the list summary, in any letter case; the semantic mode of the
  // real service is out of reach here, so every search type is a plain text match.
  router.get('/api/v1/search', ({ req, res, state }) => {
    const q = (req.query.get('q') ?? '').trim().toLowerCase();
    if (!q) return error(res, 400, 'q is required');
    const limit = Math.min(Math.max(Number(req.query.get('limit') ?? 20) || 20, 1), 100);
    const text = (value: unknown) => (typeof value === 'string' ? value.toLowerCase() : '');
    const hits = recordingsOf(state, req.uid!)
      .filter((r) =>
        [r.title, r.description, (r.summarization as { summary?: unknown } | null)?.summary].some((v) =>
          text(v).includes(q),
        ),
      )
      .sort((a, b) => sortKey(b) - sortKey(a))
      .slice(0, limit)
      .map(listItem);
    data(res, { recordings: hits, total: hits.length });
  });

  router.post('/api/v1/recordings', ({ req, res, state }) => {
    const body = bodyJson<CreateBody>(req) ?? {};
    const { recording_id: id, title, duration, size, cloud_url: cloudUrl, recording_at: recordingAt } = body;
    if (!isText(id)) return error(res, 400, 'recording_id is required');
    if (typeof title !== 'string') return error(res, 400, 'title is required');
    if (!isCount(duration) || !isCount(size)) return error(res, 400, 'duration and size must be numbers');
    if (!isText(cloudUrl) || !cloudUrl.startsWith(`${req.uid}/recordings/`))
      return error(res, 400, "cloud_url must lie in the user's recordings");
    if (!isText(recordingAt) || Number.isNaN(Date.parse(recordingAt)))
      return error(res, 400, 'recording_at must be an ISO 8601 time');
    if (ownerOf(state, id)) return error(res, 409, 'Recording already exists');

    const recording: StandinRecording = {
      id,
      title,
      description: null,
      recordingAt,
      createdAt: new Date().toISOString(),
      duration,
      gradientData: body.gradient_data ?? null,
      hasSummarization: false,
      summarization: null,
      tags: [],
      speakerCount: null,
      cloudUrl,
      size,
      detail: {
        recording: { processingStatus: 'pending' },
        metadata: { isProcessingTranscription: true, transcriptionStatus: 'pending' },
      },
    };
    recordingsOf(state, req.uid!).push(recording);
    data(res, { ...listItem(recording), userId: req.uid, cloudUrl }, 201);
    processWhenReady(state, req.uid!, cloudUrl);
  });

  // Signed addresses for a recording's audio: "upload" for the key the recording was
  // created with (or one beside it in the user's folder), "download" for the stored audio.
  router.post('/api/v1/storage/:id', ({ req, res, state }) => {
    const recording = recordingsOf(state, req.uid!).find((r) => r.id === req.params['id']);
    if (!recording) return error(res, 404, 'Recording not found');
    const { operation, fileName } = bodyJson<{ operation?: unknown; fileName?: unknown }>(req) ?? {};
    if (operation === 'upload') {
      if (!isText(fileName) || !fileName.startsWith(`${req.uid}/recordings/`) || fileName.includes('..'))
        return error(res, 403, "fileName must lie in the user's recordings");
      const signedUrl = signStorageUrl(state, fileName, 'PUT', SIGNED_URL_TTL_MS, requestOrigin(req, state.origin));
      return data(res, { signedUrl, fileName, expiresIn: SIGNED_URL_TTL_MS / 1000 });
    }
    if (operation === 'download') {
      const key = recording.cloudUrl;
      if (!key || !state.objects.has(key)) return error(res, 404, 'No audio stored for this recording');
      return data(res, {
        signedUrl: signStorageUrl(state, key, 'GET', SIGNED_URL_TTL_MS, requestOrigin(req, state.origin)),
        fileName: key,
        expiresIn: SIGNED_URL_TTL_MS / 1000,
      });
    }
    error(res, 400, 'operation must be "upload" or "download"');
  });
}
