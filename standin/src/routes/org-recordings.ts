// The organisation's recordings, for its owners and admins: the list of every member's
// recordings with who recorded each (filters by date, recorder and labels, offset cursor,
// total count), and one recording's detail, rename and removal by the organisation path.
import type { Router } from '../router.ts';
import { bodyJson, data, error, json } from '../http.ts';
import { accountByUid } from '../identity.ts';
import { fixture, type StandinState } from '../state.ts';
import { applyRecordingEdit } from './recording-edits.ts';
import { detailOf, listItem, recordingsOf, removeRecording, sortKey, type StandinRecording } from './recordings.ts';

interface Membership {
  organization: { id: string; role: string } | null;
}

const MAX_PAGE = 250;

function membershipOf(state: StandinState, uid: string): Membership['organization'] {
  return fixture<Record<string, Membership>>(state, 'organizations')[uid]?.organization ?? null;
}

function memberUids(state: StandinState, orgId: string): string[] {
  const all = fixture<Record<string, Membership>>(state, 'organizations');
  return Object.keys(all).filter((uid) => all[uid]?.organization?.id === orgId);
}

/** The caller may read the organisation's recordings: an owner or admin of it. */
function isManager(state: StandinState, uid: string, orgId: string): boolean {
  const membership = membershipOf(state, uid);
  return membership?.id === orgId && (membership.role === 'owner' || membership.role === 'admin');
}

function recordedBy(state: StandinState, uid: string) {
  const account = accountByUid(state, uid);
  return {
    displayName: account?.displayName ?? null,
    email: account?.email ?? null,
    profileImageUrl: account?.photoURL ?? null,
  };
}

function dayOf(recording: StandinRecording): string {
  return (recording.recordingAt ?? recording.createdAt ?? '').slice(0, 10);
}

function matches(recording: StandinRecording, owner: string, query: URLSearchParams): boolean {
  const start = query.get('startDate');
  const end = query.get('endDate');
  const recorder = query.get('recordedBy');
  const tagIds = (query.get('tagIds') ?? '').split(',').filter(Boolean);
  if (start && dayOf(recording) < start) return false;
  if (end && dayOf(recording) > end) return false;
  if (recorder && owner !== recorder) return false;
  if (tagIds.length > 0) {
    const own = new Set((recording.tags ?? []).map((tag) => (tag as { id?: string }).id));
    const all = query.get('tagMode') === 'AND';
    if (all ? !tagIds.every((id) => own.has(id)) : !tagIds.some((id) => own.has(id))) return false;
  }
  return true;
}

/** The organisation's recording with its owner, when the caller manages that organisation. */
function findForManager(state: StandinState, uid: string, orgId: string, id: string) {
  if (!isManager(state, uid, orgId)) return { refused: true as const };
  for (const owner of memberUids(state, orgId)) {
    const recording = recordingsOf(state, owner).find((r) => r.id === id);
    if (recording) return { refused: false as const, owner, recording };
  }
  return { refused: false as const };
}

export function registerOrgRecordings(router: Router): void {
  router.get('/api/v1/organization/:orgId/recordings', ({ req, res, state }) => {
    const orgId = req.params['orgId'];
    if (!isManager(state, req.uid!, orgId))
      return error(res, 403, 'Only owners and admins can list organisation recordings');
    const limit = Math.min(Math.max(Number(req.query.get('limit') ?? 50) || 50, 1), MAX_PAGE);
    const offset = Number(req.query.get('cursor') ?? 0);
    if (!Number.isInteger(offset) || offset < 0) return error(res, 400, 'Invalid cursor');
    const all = memberUids(state, orgId)
      .flatMap((owner) => recordingsOf(state, owner).map((recording) => ({ owner, recording })))
      .filter(({ owner, recording }) => matches(recording, owner, req.query))
      .sort((a, b) => sortKey(b.recording) - sortKey(a.recording));
    const page = all
      .slice(offset, offset + limit)
      .map(({ owner, recording }) => ({ ...listItem(recording), recordedBy: recordedBy(state, owner) }));
    const next = offset + limit < all.length ? String(offset + limit) : undefined;
    json(res, 200, { data: page, ...(next === undefined ? {} : { nextCursor: next }), totalCount: all.length });
  });

  router.get('/api/v1/organization/:orgId/recordings/:id', ({ req, res, state }) => {
    const found = findForManager(state, req.uid!, req.params['orgId'], req.params['id']);
    if (found.refused) return error(res, 403, 'Only owners and admins can read organisation recordings');
    if (!found.recording) return error(res, 404, 'Recording not found');
    data(res, detailOf(found.recording, req.query.get('include')));
  });

  router.put('/api/v1/organization/:orgId/recordings/:id', ({ req, res, state }) => {
    const found = findForManager(state, req.uid!, req.params['orgId'], req.params['id']);
    if (found.refused) return error(res, 403, 'Only owners and admins can change organisation recordings');
    if (!found.recording) return error(res, 404, 'Recording not found');
    const refused = applyRecordingEdit(state, found.owner, found.recording, bodyJson(req));
    if (refused) return error(res, 400, refused);
    data(res, { ...listItem(found.recording), description: found.recording.description ?? null });
  });

  router.delete('/api/v1/organization/:orgId/recordings/:id', ({ req, res, state }) => {
    const found = findForManager(state, req.uid!, req.params['orgId'], req.params['id']);
    if (found.refused) return error(res, 403, 'Only owners and admins can delete organisation recordings');
    if (!found.recording) return error(res, 404, 'Recording not found');
    removeRecording(state, found.owner, found.recording.id);
    json(res, 200, { success: true });
  });
}
