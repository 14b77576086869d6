import { beforeEach, describe, expect, it } from 'vitest';
import { useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

async function call(method: string, path: string, body?: unknown, token = ada) {
  const response = await fetch(stand.origin + path, {
    method,
    headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, body: (text ? JSON.parse(text) : null) as Record<string, any> };
}

describe('settings area of the stand-in', () => {
  it('sets one setting and answers the whole settings object', async () => {
    expect((await call('GET', '/api/v1/settings')).body.settings).not.toHaveProperty('autoTranscription');
    const patched = await call('PATCH', '/api/v1/settings/autoTranscription', { value: false });
    expect(patched.body.settings).toMatchObject({ autoTranscription: false, conversationLanguage: 'en' });
    expect((await call('PATCH', '/api/v1/settings/x', {})).status).toBe(400);
  });

  it('refuses a template without sections (400) and a second one of the same name (409)', async () => {
    const sections = [{ title: 'A', instructions: 'B', order: 0 }];
    expect((await call('POST', '/api/v1/custom-templates', { name: 'X', sections: [] })).status).toBe(400);
    const created = await call('POST', '/api/v1/custom-templates', { name: 'Retro', sections });
    expect(created.body.data.theme_id).toBe(`custom:${created.body.data.id}`);
    expect((await call('POST', '/api/v1/custom-templates', { name: ' retro ', sections })).status).toBe(409);
  });

  it('keeps a profile version per save and marks the newest current', async () => {
    await call('PUT', '/api/v1/users/current/user-profile', { profile: 'Third' });
    expect((await call('GET', '/api/v1/users/current/user-profile')).body.data).toEqual({
      profile: 'Third',
      version: 3,
    });
    const { versions } = (await call('GET', '/api/v1/users/current/user-profile/versions')).body.data;
    expect(versions.map((v: { version: number; is_current: boolean }) => [v.version, v.is_current])).toEqual([
      [1, false],
      [2, false],
      [3, true],
    ]);
  });

  it('puts a restored recording back into the library and drops a deleted bin item', async () => {
    expect((await call('GET', '/api/v1/recycle-bin?page=1&limit=20')).body.total).toBe(2);
    await call('POST', '/api/v1/recycle-bin/recordings/rec-roadmap/restore');
    const library = await call('GET', '/api/v1/recordings?limit=250');
    expect(library.body.data.map((r: { id: string }) => r.id)).toContain('rec-roadmap');
    expect((await call('DELETE', '/api/v1/recycle-bin/bin-2')).status).toBe(204);
    expect((await call('GET', '/api/v1/recycle-bin')).body).toEqual({ items: [], total: 0 });
  });

  it('keeps a deleted recording in the recycle bin, from where it can be restored', async () => {
    const id = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
    expect((await call('DELETE', `/api/v1/recordings/${id}`)).status).toBeLessThan(300);
    const bin = (await call('GET', '/api/v1/recycle-bin?page=1&limit=20')).body;
    expect(bin.total).toBe(3);
    expect(bin.items[0]).toMatchObject({ original_id: id, name: 'Quarterly planning with the product team' });
    expect(bin.items[0]).not.toHaveProperty('recording');
    await call('POST', `/api/v1/recycle-bin/recordings/${id}/restore`);
    const library = await call('GET', '/api/v1/recordings?limit=250');
    expect(library.body.data.map((r: { id: string }) => r.id)).toContain(id);
  });

  it("shows a key's secret only in the reply to its creation", async () => {
    const created = await call('POST', '/api/v1/integrations/api-keys', { name: 'CI' });
    expect(created.body.data.key).toMatch(/^tvk_/);
    const listed = await call('GET', '/api/v1/integrations/api-keys');
    expect(JSON.stringify(listed.body)).not.toContain(created.body.data.key);
    expect(listed.body.data.map((k: { name: string }) => k.name)).toEqual(['Zapier', 'CI']);
  });

  it('lets the owner invite once per address and change roles, and nobody change the owner', async () => {
    const invite = (email: string) => call('POST', '/api/v1/organization/org-north/invites', { email });
    expect((await invite('Cleo@Example.com')).status).toBe(201);
    expect((await invite(' cleo@example.com')).status).toBe(409);
    expect((await call('PATCH', '/api/v1/organization/org-north/members/user-ben', { role: 'admin' })).status).toBe(
      200,
    );
    const ben = await stand.control.issueToken('user-ben');
    const team = (await call('GET', '/api/v1/organization/current', undefined, ben)).body;
    expect(team.organization.role).toBe('admin');
    expect(team.invites.map((i: { email: string }) => i.email)).toEqual(['cleo@example.com']);
    expect(
      (await call('PATCH', '/api/v1/organization/org-north/members/user-ada', { role: 'member' }, ben)).status,
    ).toBe(403);
  });

  it('names the organisation an invite link leads to until the invite is accepted', async () => {
    const lookup = () => call('GET', '/api/v1/organization/invites/invite-north-0001');
    expect((await lookup()).body.data).toEqual({
      organizationId: 'org-north',
      organizationName: 'North Studio',
      role: 'member',
    });
    expect((await call('GET', '/api/v1/organization/invites/nothing-here')).status).toBe(404);
    await call('POST', '/api/v1/organization/invites/accept', { token: 'invite-north-0001' });
    expect((await lookup()).status).toBe(409);
  });
});
