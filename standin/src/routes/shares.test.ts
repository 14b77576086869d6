import { beforeEach, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
const Q3 = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const CALL = 'daily-highlights-2025-06-09';
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

const asAda = (method: string, path: string, body?: unknown) => callAs(stand.origin, ada, method, path, body);
const publicGet = async (path: string) => {
  const response = await fetch(stand.origin + path);
  return { status: response.status, body: (await response.json()) as Record<string, any> };
};

describe('share links', () => {
  it('creates, renews and revokes a link that the public read then refuses', async () => {
    expect((await asAda('GET', `/api/v1/share/recordings/${CALL}/share-status`)).body.data).toEqual({
      isShared: false,
      shareExpiresAt: null,
      isExpired: false,
    });
    const created = await asAda('POST', `/api/v1/share/recordings/${CALL}/share`, { expiresIn: '7d' });
    expect(created.body.data).toMatchObject({ success: true });
    const link = created.body.data.shareLink as string;
    expect((await asAda('GET', `/api/v1/share/recordings/${CALL}/share-status`)).body.data).toEqual({
      isShared: true,
      shareExpiresAt: created.body.data.expiresAt,
      isExpired: false,
    });
    const code = link.split('/').pop()!;
    const renewed = await asAda('POST', `/api/v1/share/recordings/${CALL}/share`, { expiresIn: 'never' });
    expect(renewed.body.data).toEqual({ success: true, shareLink: link, expiresAt: null });
    expect((await publicGet(`/api/v1/share/s/${code}`)).status).toBe(200);

    expect((await asAda('DELETE', `/api/v1/share/recordings/${CALL}/share`)).status).toBe(200);
    expect((await asAda('GET', `/api/v1/share/recordings/${CALL}/share-status`)).body.data.isShared).toBe(false);
    expect((await publicGet(`/api/v1/share/s/${code}`)).status).toBe(401);
    expect((await asAda('POST', `/api/v1/share/recordings/${CALL}/share`, { expiresIn: '1y' })).status).toBe(400);
  });

  it.each([
    ['/api/v1/share/s/q3plan', 200],
    ['/api/v1/share/shared/recording?token=tok-q3plan-7d1e', 200],
    ['/api/v1/share/s/expired1', 410],
    ['/api/v1/share/shared/recording?token=tok-revoked-4b7a', 401],
    ['/api/v1/share/s/nothing', 404],
    ['/api/v1/share/shared/recording', 400],
  ])('public read %s answers %i without a token', async (path, status) => {
    expect((await publicGet(path)).status).toBe(status);
  });

  it('a public read carries the owner, the transcript and the flattened summarization', async () => {
    const { body } = await publicGet('/api/v1/share/s/q3plan');
    expect(body.data.owner).toEqual({ displayName: 'Ada Lindqvist', profileImageUrl: null });
    expect(body.data.recording).toMatchObject({ id: Q3, title: 'Quarterly planning with the product team' });
    expect(body.data.summarization).toMatchObject({
      id: 'sum-1',
      processingStatus: 'completed',
      v2Summary: { markdown: expect.stringContaining('## Decisions') },
    });
    expect(body.data.transcription.transcription.segments.length).toBeGreaterThan(0);
  });
});
