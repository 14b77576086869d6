// Deleted recordings (fixture "recycleBin": uid → items, newest first). Each item carries
// the deleted recording under "recording" (never sent), which a restore puts back into
// the user's recordings.
import type { Router } from '../router.ts';
import { bodyJson, error, json, noContent } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import type { StandinRecording } from './recordings.ts';

interface BinItem {
  id: string;
  original_id: string;
  name: string;
  deleted_at: string;
  duration?: number;
  days_remaining: number;
  resource_type?: string;
  recording?: StandinRecording;
}

function binOf(state: StandinState, uid: string): BinItem[] {
  const all = fixture<Record<string, BinItem[]>>(state, 'recycleBin');
  return (all[uid] ??= []);
}

const BIN_DAYS = 30;

/** Keeps a deleted recording in the user's recycle bin, newest first, for 30 days. */
export function moveToBin(state: StandinState, uid: string, recording: StandinRecording): void {
  binOf(state, uid).unshift({
    id: `bin-${recording.id}`,
    original_id: recording.id,
    name: recording.title ?? '',
    deleted_at: new Date().toISOString(),
    duration: recording.duration,
    days_remaining: BIN_DAYS,
    resource_type: 'recording',
    recording,
  });
}

const shown = ({ recording: _recording, ...item }: BinItem) => item;

function restore(state: StandinState, uid: string, item: BinItem): void {
  const bin = binOf(state, uid);
  bin.splice(bin.indexOf(item), 1);
  if (!item.recording) return;
  const recordings = fixture<Record<string, StandinRecording[]>>(state, 'recordings');
  (recordings[uid] ??= []).push(item.recording);
}

function positiveInt(text: string | null, fallback: number): number {
  const value = Number(text);
  return Number.isInteger(value) && value > 0 ? value : fallback;
}

export function registerRecycleBin(router: Router): void {
  router.get('/api/v1/recycle-bin', ({ req, res, state }) => {
    const type = req.query.get('resource_type');
    const items = binOf(state, req.uid!).filter((item) => !type || (item.resource_type ?? 'recording') === type);
    const page = positiveInt(req.query.get('page'), 1);
    const limit = positiveInt(req.query.get('limit'), 20);
    json(res, 200, { items: items.slice((page - 1) * limit, page * limit).map(shown), total: items.length });
  });

  router.post('/api/v1/recycle-bin/recordings/:recordingId/restore', ({ req, res, state }) => {
    const item = binOf(state, req.uid!).find((entry) => entry.original_id === req.params['recordingId']);
    if (!item) return error(res, 404, 'Item not found');
    restore(state, req.uid!, item);
    json(res, 200, { success: true, recording_id: item.original_id });
  });

  router.post('/api/v1/recycle-bin/bulk-restore', ({ req, res, state }) => {
    const ids = bodyJson<{ ids?: unknown }>(req)?.ids;
    if (!Array.isArray(ids)) return error(res, 400, 'ids is required');
    const items = binOf(state, req.uid!).filter((item) => ids.includes(item.id));
    for (const item of items) restore(state, req.uid!, item);
    json(res, 200, { restored_count: items.length });
  });

  router.post('/api/v1/recycle-bin/bulk-delete', ({ req, res, state }) => {
    const ids = bodyJson<{ ids?: unknown }>(req)?.ids;
    if (!Array.isArray(ids)) return error(res, 400, 'ids is required');
    const bin = binOf(state, req.uid!);
    const kept = bin.filter((item) => !ids.includes(item.id));
    const deleted = bin.length - kept.length;
    bin.splice(0, bin.length, ...kept);
    json(res, 200, { deleted_count: deleted });
  });

  router.delete('/api/v1/recycle-bin/:id', ({ req, res, state }) => {
    const bin = binOf(state, req.uid!);
    const index = bin.findIndex((item) => item.id === req.params['id']);
    if (index < 0) return error(res, 404, 'Item not found');
    bin.splice(index, 1);
    noContent(res);
  });

  router.delete('/api/v1/recycle-bin', ({ req, res, state }) => {
    const bin = binOf(state, req.uid!);
    const deleted = bin.length;
    bin.splice(0);
    json(res, 200, { deleted_count: deleted });
  });
}
