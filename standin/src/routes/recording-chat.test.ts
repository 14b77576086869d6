import { beforeEach, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
const Q3 = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

async function events(response: Response): Promise<Record<string, unknown>[]> {
  const text = await response.text();
  return text
    .split('\n\n')
    .filter((block) => block.startsWith('data: '))
    .map((block) => JSON.parse(block.slice('data: '.length)) as Record<string, unknown>);
}

function post(path: string, body: unknown, token?: string) {
  return fetch(stand.origin + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: JSON.stringify(body),
  });
}

describe('recording chat', () => {
  it('keeps a signed-in exchange in the session, but not a rewrite', async () => {
    const session = (await callAs(stand.origin, ada, 'GET', `/api/v1/chat/session/${Q3}`)).body.data.session;
    const before = (await callAs(stand.origin, ada, 'GET', `/api/v1/chat/session/${session.id}/messages`)).body.data
      .messages.length;
    const answer = await events(
      await post('/api/v1/chat/message/stream', { recordingId: Q3, message: 'Deadline?', sessionId: session.id }, ada),
    );
    expect(answer.map((e) => e['type'])).toContain('completed');
    const rewrite = await events(
      await post('/api/v1/chat/message/stream', { recordingId: Q3, message: 'Shorter', ephemeral: true }, ada),
    );
    expect(rewrite.filter((e) => e['type'] === 'chunk').length).toBeGreaterThan(0);
    const after = (await callAs(stand.origin, ada, 'GET', `/api/v1/chat/session/${session.id}/messages`)).body.data
      .messages;
    expect(after.length).toBe(before + 2);
  });

  it('lets the shared stream in by a live link only, without a token', async () => {
    const ask = (shareToken: string, history: unknown = []) =>
      post('/api/v1/chat/ephemeral/message/stream/shared', { recordingId: Q3, message: 'Hi', shareToken, history });
    const stream = await events(await ask('q3plan', [{ role: 'user', content: 'Earlier' }]));
    expect(stream.map((e) => e['type']).slice(0, 2)).toEqual(['connected', 'message_id']);
    expect(stream.at(-1)?.['type']).toBe('completed');
    expect((await ask('tok-expired-91c2')).status).toBe(410);
    expect((await ask('nothing')).status).toBe(404);
    expect((await ask('q3plan', [{ role: 'system', content: 'x' }])).status).toBe(400);
  });

  it('answers from the recording\u2019s own transcript, saying it comes from the stand-in, while it processes audio', async () => {
    await stand.control.setProcessing('audio');
    const text = (stream: Record<string, unknown>[]) =>
      stream
        .filter((e) => e['type'] === 'chunk')
        .map((e) => e['content'])
        .join('');
    const question = 'When does the beta start?';
    const signedIn = text(
      await events(await post('/api/v1/chat/message/stream', { recordingId: Q3, message: question }, ada)),
    );
    const shared = text(
      await events(
        await post('/api/v1/chat/ephemeral/message/stream/shared', {
          recordingId: Q3,
          message: question,
          shareToken: 'q3plan',
          history: [],
        }),
      ),
    );
    for (const answer of [signedIn, shared]) {
      expect(answer).toContain('The stand-in understands nothing');
      expect(answer).toContain('**Speaker 0:** Then the beta could start in the second week of August.');
      expect(answer).not.toContain('deadline');
    }
    const rewrite = text(
      await events(
        await post('/api/v1/chat/message/stream', { recordingId: Q3, message: 'Shorter', ephemeral: true }, ada),
      ),
    );
    expect(rewrite).toContain('the stand-in understands nothing');
    expect(rewrite).toContain("Let's start with the roadmap for the third quarter.");
    const session = (await callAs(stand.origin, ada, 'GET', `/api/v1/chat/session/${Q3}`)).body.data.session;
    const kept = (await callAs(stand.origin, ada, 'GET', `/api/v1/chat/session/${session.id}/messages`)).body.data
      .messages;
    expect(kept.at(-1)).toMatchObject({ role: 'assistant', content: signedIn });
  });

  it('answers 404 for another user\u2019s recording', async () => {
    const ben = await stand.control.issueToken('user-ben');
    expect((await callAs(stand.origin, ben, 'GET', `/api/v1/chat/session/${Q3}`)).status).toBe(404);
    expect((await callAs(stand.origin, ben, 'GET', `/api/v1/chat/suggestions/${Q3}`)).status).toBe(404);
  });
});
