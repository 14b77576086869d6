// Share links of recordings (fixture "shares"): the owner's status, create or renew and
// revoke calls, and the two public reads of a shared recording, which carry no token. A
// public read answers 404 for an unknown link or recording, 401 for a revoked one and 410
// for an expired one.
import { randomBytes } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, data, error } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import { accountByUid } from '../identity.ts';
import { detailOf, recordingsOf, type StandinRecording } from './recordings.ts';

export interface StandinShareLink {
  recordingId: string;
  ownerUid: string;
  code: string;
  token: string;
  expiresAt: string | null;
  revoked: boolean;
}

const DURATIONS_DAYS: Record<string, number | null> = { '7d': 7, '30d': 30, '90d': 90, never: null };

function links(state: StandinState): StandinShareLink[] {
  return fixture<{ links: StandinShareLink[] }>(state, 'shares').links;
}

const isExpired = (link: StandinShareLink, now = Date.now()) =>
  link.expiresAt !== null && Date.parse(link.expiresAt) <= now;

/** The owner's live link of a recording (not revoked), expired or not. */
function ownersLink(state: StandinState, uid: string, recordingId: string): StandinShareLink | undefined {
  return links(state).find((l) => l.ownerUid === uid && l.recordingId === recordingId && !l.revoked);
}

export type ShareLookup =
  { ok: true; link: StandinShareLink; recording: StandinRecording } | { ok: false; status: number; message: string };

/** A public caller's link by its code or token, with the recording it opens. */
export function lookUpShare(state: StandinState, key: string): ShareLookup {
  const link = links(state).find((l) => l.code === key || l.token === key);
  if (!link) return { ok: false, status: 404, message: 'Share link not found' };
  if (link.revoked) return { ok: false, status: 401, message: 'This share link has been revoked' };
  if (isExpired(link)) return { ok: false, status: 410, message: 'This share link has expired' };
  const recording = recordingsOf(state, link.ownerUid).find((r) => r.id === link.recordingId);
  if (!recording) return { ok: false, status: 404, message: 'Recording not found' };
  return { ok: true, link, recording };
}

/** The newest summarization of a detail, flattened the way the public reads send it. */
function sharedSummarization(detail: Record<string, unknown>): Record<string, unknown> | null {
  const all = Object.values((detail['summarizations'] as Record<string, Record<string, unknown>>) ?? {});
  if (all.length === 0) return null;
  const time = (s: Record<string, unknown>) =>
    typeof s['createdAt'] === 'string' ? Date.parse(s['createdAt']) || 0 : 0;
  const newest = [...all].sort((a, b) => time(b) - time(a))[0];
  const { v2, summarizationId, ...rest } = newest as { v2?: Record<string, unknown>; summarizationId?: string };
  return {
    ...rest,
    id: summarizationId,
    v2Summary: v2?.['summary'] ?? null,
    v2ActionItems: v2?.['actionItems'] ?? null,
    v2MindMap: v2?.['mindMap'] ?? null,
    speakerMindMap: v2?.['speakerMindMap'] ?? null,
    contextMindMap: v2?.['contextMindMap'] ?? null,
    clusterMindMap: v2?.['clusterMindMap'] ?? null,
  };
}

function sharedRecording(state: StandinState, link: StandinShareLink, recording: StandinRecording) {
  const detail = detailOf(recording, null);
  const record = detail['recording'] as Record<string, unknown>;
  const owner = accountByUid(state, link.ownerUid);
  return {
    recording: {
      id: record['id'],
      title: record['title'],
      description: record['description'],
      duration: record['duration'],
      createdAt: record['createdAt'],
      speakers: detail['speakers'] ?? {},
    },
    owner: { displayName: owner?.displayName ?? null, profileImageUrl: owner?.photoURL ?? null },
    transcription: detail['transcription'] ?? null,
    summarization: sharedSummarization(detail),
  };
}

const newKey = (bytes: number) => randomBytes(bytes).toString('base64url');

/** The public page's address for a code: the caller's own web origin when it sent one. */
function shareLinkFor(origin: string | undefined, code: string): string {
  const base = origin && /^https?:\/\//.test(origin) ? origin : 'https://app.tolvek.test';
  return `${base}/app/share/${code}`;
}

export function registerShares(router: Router): void {
  const ownRecording = (state: StandinState, uid: string, id: string) =>
    recordingsOf(state, uid).some((r) => r.id === id);

  router.get('/api/v1/share/recordings/:id/share-status', ({ req, res, state }) => {
    const id = req.params['id'];
    if (!ownRecording(state, req.uid!, id)) return error(res, 404, 'Recording not found');
    const link = ownersLink(state, req.uid!, id);
    // As the service answers: whether and until when, never the link itself.
    data(res, {
      isShared: Boolean(link),
      shareExpiresAt: link?.expiresAt ?? null,
      isExpired: link ? isExpired(link) : false,
    });
  });

  router.post('/api/v1/share/recordings/:id/share', ({ req, res, state }) => {
    const id = req.params['id'];
    if (!ownRecording(state, req.uid!, id)) return error(res, 404, 'Recording not found');
    const expiresIn = bodyJson<{ expiresIn?: unknown }>(req)?.expiresIn;
    if (typeof expiresIn !== 'string' || !(expiresIn in DURATIONS_DAYS))
      return error(res, 400, 'expiresIn must be one of 7d, 30d, 90d, never');
    const days = DURATIONS_DAYS[expiresIn];
    const expiresAt = days === null ? null : new Date(Date.now() + days * 86_400_000).toISOString();
    let link = ownersLink(state, req.uid!, id);
    if (!link) {
      link = { recordingId: id, ownerUid: req.uid!, code: newKey(6), token: newKey(18), expiresAt, revoked: false };
      links(state).push(link);
    }
    link.expiresAt = expiresAt;
    const origin = typeof req.headers.origin === 'string' ? req.headers.origin : undefined;
    data(res, { success: true, shareLink: shareLinkFor(origin, link.code), expiresAt });
  });

  router.delete('/api/v1/share/recordings/:id/share', ({ req, res, state }) => {
    const id = req.params['id'];
    const link = ownersLink(state, req.uid!, id);
    if (!link) return error(res, 404, 'This recording is not shared');
    link.revoked = true;
    data(res, { success: true });
  });

  const answer = (key: string, state: StandinState, res: Parameters<typeof data>[0]) => {
    const found = lookUpShare(state, key);
    if (!found.ok) return error(res, found.status, found.message);
    data(res, sharedRecording(state, found.link, found.recording));
  };

  router.get('/api/v1/share/s/:code', ({ req, res, state }) => answer(req.params['code'], state, res), { auth: false });

  router.get(
    '/api/v1/share/shared/recording',
    ({ req, res, state }) => {
      const token = req.query.get('token');
      if (!token) return error(res, 400, 'token is required');
      answer(token, state, res);
    },
    { auth: false },
  );
}
