// The library's routes beyond the personal list: the organisation list and detail, labels,
// search, rename and removal, and the change feed a removal writes to.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { StandinControl } from '../harness.ts';
import { createStandin, type Standin } from '../server.ts';

let standin: Standin;
let origin: string;
let control: StandinControl;
const tokens: Record<string, string> = {};

beforeAll(async () => {
  standin = createStandin();
  origin = await standin.listen(0);
  control = new StandinControl(origin);
});
afterAll(() => standin.close());
beforeEach(async () => {
  await control.reset();
  for (const uid of ['user-ada', 'user-ben', 'user-cy']) tokens[uid] = await control.issueToken(uid);
});

async function call(method: string, path: string, body?: unknown, uid = 'user-ada') {
  const response = await fetch(origin + path, {
    method,
    headers: {
      Authorization: `Bearer ${tokens[uid]}`,
      ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

const ids = (list: { id: string }[]) => list.map((r) => r.id);
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const DESIGN = 'e4d1b7a2-6c3f-4a9e-b8d2-5f1a0c7e9b34';
const NORTHWIND = '0a9c3f71-5e2d-4b86-a1f4-7c8e9d2b6a05';

describe('organisation recordings', () => {
  it("lists every member's recordings for owners and admins, with the recorder, page by page", async () => {
    const first = await call('GET', '/api/v1/organization/org-north/recordings?limit=3');
    expect(first.body.totalCount).toBe(5);
    expect(ids(first.body.data)).toEqual([PLANNING, NORTHWIND, DESIGN]);
    expect(first.body.data[1].recordedBy).toEqual({
      displayName: 'Ben Okafor',
      email: 'ben@example.com',
      profileImageUrl: null,
    });
    const second = await call(
      'GET',
      `/api/v1/organization/org-north/recordings?limit=3&cursor=${first.body.nextCursor}`,
      undefined,
      'user-cy',
    );
    expect(second.body.data).toHaveLength(2);
    expect(second.body).not.toHaveProperty('nextCursor');
    expect((await call('GET', '/api/v1/organization/org-north/recordings', undefined, 'user-ben')).status).toBe(403);
  });

  it.each([
    ['startDate=2025-06-11&endDate=2025-06-11', [NORTHWIND, DESIGN]],
    ['recordedBy=user-cy', [DESIGN]],
    ['tagIds=tag-planning,tag-design', [PLANNING, DESIGN]],
    ['tagIds=tag-planning,tag-design&tagMode=AND', []],
  ])('filters by %s', async (query, expected) => {
    const { body } = await call('GET', `/api/v1/organization/org-north/recordings?${query}`);
    expect(ids(body.data)).toEqual(expected);
    expect(body.totalCount).toBe(expected.length);
  });

  it("reads, renames and removes a member's recording by the organisation path", async () => {
    const path = `/api/v1/organization/org-north/recordings/${NORTHWIND}`;
    expect((await call('GET', `${path}?include=all`)).body.data.recording.id).toBe(NORTHWIND);
    expect((await call('PUT', path, { title: 'Renamed' })).body.data.title).toBe('Renamed');
    expect((await call('DELETE', path)).status).toBe(200);
    expect((await call('GET', '/api/v1/recordings', undefined, 'user-ben')).body.data).toEqual([]);
    expect((await call('GET', path, undefined, 'user-ben')).status).toBe(403);
  });
});

describe('labels', () => {
  it('creates, renames and deletes labels, refusing a name taken in another letter case', async () => {
    const created = await call('POST', '/api/v1/tags', { name: ' Sales ' });
    expect(created.body.tag).toMatchObject({ name: 'Sales' });
    expect((await call('POST', '/api/v1/tags', { name: 'planning' })).status).toBe(409);
    expect((await call('PATCH', '/api/v1/tags/tag-customers', { name: 'PLANNING' })).status).toBe(409);

    const renamed = await call('PATCH', '/api/v1/tags/tag-planning', { name: 'Roadmap', color: '#111111' });
    expect(renamed.body).toEqual({ tagId: 'tag-planning', tagName: 'Roadmap', color: '#111111' });
    expect((await call('GET', `/api/v1/recordings/${PLANNING}`)).body.data.tags).toEqual([
      { id: 'tag-planning', name: 'Roadmap', color: '#111111' },
    ]);

    await call('DELETE', '/api/v1/tags/tag-planning');
    expect(ids((await call('GET', '/api/v1/tags')).body.tags)).not.toContain('tag-planning');
    expect((await call('GET', `/api/v1/recordings/${PLANNING}`)).body.data.tags).toEqual([]);
  });

  it('links labels to a recording and unlinks them', async () => {
    const added = await call('POST', `/api/v1/tags/recordings/${PLANNING}`, {
      tagIds: ['tag-customers', 'tag-planning'],
    });
    expect(ids(added.body.addedTags)).toEqual(['tag-customers']);
    expect((await call('DELETE', `/api/v1/tags/recordings/${PLANNING}/tag-planning`)).status).toBe(200);
    expect(ids((await call('GET', `/api/v1/recordings/${PLANNING}`)).body.data.tags)).toEqual(['tag-customers']);
    expect((await call('POST', `/api/v1/tags/recordings/${PLANNING}`, { tagIds: ['tag-nope'] })).status).toBe(404);
  });
});

describe('search, rename and removal', () => {
  it("finds the user's own recordings by title or summary in any letter case", async () => {
    expect(
      ids((await call('GET', '/api/v1/search?q=ROADMAP&searchType=hybrid_semantic&limit=100')).body.data.recordings),
    ).toEqual([PLANNING]);
    expect(ids((await call('GET', '/api/v1/search?q=QUARTERLY')).body.data.recordings)).toEqual([PLANNING]);
    expect(ids((await call('GET', '/api/v1/search?q=one decision')).body.data.recordings)).toEqual([
      'daily-highlights-2025-06-09',
    ]);
    expect(ids((await call('GET', '/api/v1/search?q=northwind')).body.data.recordings)).toEqual([]);
  });

  it('renames; removal reaches the change feed as the newest "deleted" document', async () => {
    expect((await call('PUT', `/api/v1/recordings/${PLANNING}`, { title: '  ' })).status).toBe(400);
    await call('PUT', `/api/v1/recordings/${PLANNING}`, { title: 'Plan' });
    await call('DELETE', `/api/v1/recordings/${PLANNING}`);
    expect((await call('DELETE', `/api/v1/recordings/${PLANNING}`)).status).toBe(404);

    const feed = (uid: string, token = tokens[uid]) =>
      fetch(`${origin}/v1/projects/tolvek-standin/databases/(default)/documents/users/${uid}:runQuery`, {
        method: 'POST',
        headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'text/plain' },
        body: JSON.stringify({
          structuredQuery: {
            from: [{ collectionId: 'notifications' }],
            orderBy: [{ field: { fieldPath: 'createdAt' }, direction: 'DESCENDING' }],
            limit: 1,
          },
        }),
      });
    const [newest] = (await (await feed('user-ada')).json()) as any[];
    expect(newest.document.fields).toEqual({
      type: { stringValue: 'recording_deleted' },
      status: { stringValue: 'deleted' },
      recordingId: { stringValue: PLANNING },
      createdAt: { stringValue: expect.any(String) },
    });
    expect(await (await feed('user-ben')).json()).toEqual([{ readTime: expect.any(String) }]);
    expect((await feed('user-ada', tokens['user-ben'])).status).toBe(403);
    const mock = (claims: object) =>
      `${Buffer.from(JSON.stringify({ alg: 'none', type: 'JWT' })).toString('base64url')}.${Buffer.from(JSON.stringify(claims)).toString('base64url')}.`;
    expect((await feed('user-ben', mock({ aud: 'tolvek-standin', sub: 'user-ben' }))).status).toBe(200);
    expect((await feed('user-ben', mock({ aud: 'another-project', sub: 'user-ben' }))).status).toBe(403);
  });
});
