// The user's change feed (fixture "notifications": uid → list of {id, type, status,
// recordingId, createdAt}), served the way the document database's REST interface answers
// a query: POST /v1/projects/{project}/databases/{database}/documents/users/{uid}:runQuery.
// Only the one query the interface makes is understood: the newest documents of the user's
// "notifications" collection by createdAt, with a limit. The caller's identity token must
// belong to that user; like the database's emulator, the stand-in also takes an unsigned
// mock token for the project that names the user (end-to-end builds sign in without the
// identity provider's client, so they read the feed that way).
import { randomBytes } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, json } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import { bearerToken, PROJECT_ID } from '../tokens.ts';

export interface Notification {
  id: string;
  type: string;
  status: string;
  recordingId?: string;
  createdAt: string;
}

function notificationsOf(state: StandinState, uid: string): Notification[] {
  const all = fixture<Record<string, Notification[]>>(state, 'notifications');
  return (all[uid] ??= []);
}

/** Adds a notification for the user, as the service does when one of their recordings changes. */
export function pushNotification(
  state: StandinState,
  uid: string,
  entry: Omit<Notification, 'id' | 'createdAt'>,
): void {
  notificationsOf(state, uid).push({
    id: randomBytes(8).toString('hex'),
    createdAt: new Date().toISOString(),
    ...entry,
  });
}

function mockTokenUid(token: string): string | undefined {
  const [head = '', payload = '', signature] = token.split('.');
  if (signature !== '') return undefined;
  try {
    const header = JSON.parse(Buffer.from(head, 'base64url').toString('utf8')) as { alg?: string };
    const claims = JSON.parse(Buffer.from(payload, 'base64url').toString('utf8')) as { aud?: string; sub?: unknown };
    if (header.alg !== 'none' || claims.aud !== PROJECT_ID) return undefined;
    return typeof claims.sub === 'string' && claims.sub ? claims.sub : undefined;
  } catch {
    return undefined;
  }
}

function callerUid(state: StandinState, header: string | undefined): string | undefined {
  const token = bearerToken(header);
  if (!token) return undefined;
  return state.tokens.verify(token) ?? mockTokenUid(token);
}

function feedError(code: number, status: string, message: string) {
  return [{ error: { code, message, status } }];
}

interface StructuredQuery {
  from?: { collectionId?: string }[];
  limit?: number | { value?: number };
}

function stringFields(entry: Notification): Record<string, { stringValue: string }> {
  const fields: Record<string, { stringValue: string }> = {};
  for (const [name, value] of Object.entries(entry)) {
    if (name !== 'id' && typeof value === 'string') fields[name] = { stringValue: value };
  }
  return fields;
}

export function registerNotifications(router: Router): void {
  router.post('/v1/projects/:project/databases/:database/documents/*', ({ req, res, state }) => {
    const rest = req.params['*'];
    const match = /^users\/([^/]+):runQuery$/.exec(rest);
    if (!match) return json(res, 404, feedError(404, 'NOT_FOUND', 'Unknown document path'));
    const uid = match[1];
    if (callerUid(state, req.headers.authorization) !== uid) {
      return json(res, 403, feedError(403, 'PERMISSION_DENIED', 'Missing or insufficient permissions.'));
    }
    const query = bodyJson<{ structuredQuery?: StructuredQuery }>(req)?.structuredQuery;
    if (query?.from?.[0]?.collectionId !== 'notifications') {
      return json(res, 400, feedError(400, 'INVALID_ARGUMENT', 'Only the notifications collection is served'));
    }
    const rawLimit = typeof query.limit === 'number' ? query.limit : query.limit?.value;
    const limit = Math.max(1, Math.min(Number(rawLimit ?? 1) || 1, 100));
    const readTime = new Date().toISOString();
    // Later entries first among equal times: they were added later.
    const newest = notificationsOf(state, uid)
      .map((entry, index) => ({ entry, index }))
      .sort((a, b) => Date.parse(b.entry.createdAt) - Date.parse(a.entry.createdAt) || b.index - a.index)
      .slice(0, limit)
      .map(({ entry }) => entry);
    if (newest.length === 0) return json(res, 200, [{ readTime }]);
    const base = `projects/${req.params['project']}/databases/${req.params['database']}/documents/users/${uid}/notifications`;
    json(
      res,
      200,
      newest.map((entry) => ({
        document: {
          name: `${base}/${entry.id}`,
          fields: stringFields(entry),
          createTime: entry.createdAt,
          updateTime: entry.createdAt,
        },
        readTime,
      })),
    );
  });
}
