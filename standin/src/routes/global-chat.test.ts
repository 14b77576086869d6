import { beforeEach, describe, expect, it } from 'vitest';
import { useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

function call(method: string, path: string, body?: unknown) {
  return fetch(stand.origin + path, {
    method,
    headers: { Authorization: `Bearer ${ada}`, 'Content-Type': 'application/json', Origin: 'http://localhost:1420' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
}

/** The stream's events as parsed JSON. */
async function events(response: Response): Promise<Record<string, unknown>[]> {
  const text = await response.text();
  return text
    .split('\n\n')
    .filter((block) => block.startsWith('data: '))
    .map((block) => JSON.parse(block.slice('data: '.length)) as Record<string, unknown>);
}

describe('global chat', () => {
  it('a new conversation streams, is linked, titled and kept with both messages', async () => {
    const response = await call('POST', '/api/v1/global-chat/message/stream', { message: 'Plans?' });
    expect(response.headers.get('content-type')).toBe('text/event-stream');
    expect(response.headers.get('access-control-allow-origin')).toBe('http://localhost:1420');
    const stream = await events(response);
    const types = stream.map((e) => e['type']);
    expect(types.slice(0, 2)).toEqual(['connected', 'session']);
    expect(types.slice(-2)).toEqual(['title_generated', 'completed']);
    const text = stream
      .filter((e) => e['type'] === 'chunk')
      .map((e) => e['content'])
      .join('');
    expect(stream.at(-1)).toMatchObject({ fullText: text });

    const sessionId = stream[1]['sessionId'] as string;
    const list = (await (await call('GET', '/api/v1/global-chat/sessions?limit=1')).json()) as any;
    expect(list.data.sessions[0]).toMatchObject({ id: sessionId, title: 'Beta release plan', messageCount: 2 });
    expect(list.data.pagination).toEqual({ total: 3, hasMore: true });
    const messages = (await (
      await call('GET', `/api/v1/global-chat/session/${sessionId}/messages?limit=200`)
    ).json()) as any;
    expect(messages.data.messages.map((m: { role: string }) => m.role)).toEqual(['user', 'assistant']);
  });

  it('answers from the user\u2019s own transcripts, saying it comes from the stand-in, while it processes audio', async () => {
    await stand.control.setProcessing('audio');
    const stream = await events(
      await call('POST', '/api/v1/global-chat/message/stream', { message: 'When does the beta start?' }),
    );
    const text = stream
      .filter((e) => e['type'] === 'chunk')
      .map((e) => e['content'])
      .join('');
    expect(text).toContain('The stand-in understands nothing');
    expect(text).toContain('Then the beta could start in the second week of August.');
    expect(text).not.toContain('ship the beta on Friday');
    expect(stream.at(-1)).toMatchObject({ type: 'completed', fullText: text });
  });

  it.each([
    ['tail-in-full-text', ['connected', 'session', 'chunk', 'chunk', 'title_generated', 'completed']],
    ['no-completed', ['connected', 'session', 'chunk', 'chunk', 'chunk', 'title_generated']],
    ['token-limit', ['connected', 'session', 'error']],
  ])('scenario %s', async (scenario, types) => {
    await stand.control.setFixture('chat-stream', { scenario, reply: 'One two three' });
    const stream = await events(await call('POST', '/api/v1/global-chat/message/stream', { message: 'Hi' }));
    expect(stream.map((e) => e['type'])).toEqual(types);
  });

  it('a failed status, and a chunk cut inside a character', async () => {
    await stand.control.setFixture('chat-stream', { scenario: 'http-500', reply: '' });
    expect((await call('POST', '/api/v1/global-chat/message/stream', { message: 'Hi' })).status).toBe(500);
    await stand.control.setFixture('chat-stream', { scenario: 'split-utf8', reply: '' });
    const stream = await events(await call('POST', '/api/v1/global-chat/message/stream', { message: 'Hi' }));
    expect(stream.find((e) => e['type'] === 'chunk')).toEqual({ type: 'chunk', content: 'Grüße 😀' });
  });

  it('renames, rates and deletes', async () => {
    expect((await call('POST', '/api/v1/global-chat/session/chat-roadmap/rename', { title: ' Roadmap ' })).status).toBe(
      200,
    );
    expect(
      (await call('POST', '/api/v1/global-chat/message/msg-hiring-2/feedback', { feedbackType: 'thumbs_down' })).status,
    ).toBe(200);
    expect(
      (await call('POST', '/api/v1/global-chat/message/msg-hiring-2/feedback', { feedbackType: 'bad' })).status,
    ).toBe(400);
    expect((await call('DELETE', '/api/v1/global-chat/session/chat-hiring')).status).toBe(200);
    const list = (await (await call('GET', '/api/v1/global-chat/sessions')).json()) as any;
    expect(list.data.sessions.map((s: { id: string; title: string }) => [s.id, s.title])).toEqual([
      ['chat-roadmap', 'Roadmap'],
    ]);
  });

  it('imports ChatGPT memory into a new profile version', async () => {
    expect(
      (await call('POST', '/api/v1/users/current/user-profile/import-chatgpt-memory', { importedMemory: ' ' })).status,
    ).toBe(400);
    const before = (await (await call('GET', '/api/v1/users/current/user-profile')).json()) as any;
    await call('POST', '/api/v1/users/current/user-profile/import-chatgpt-memory', { importedMemory: ' ## 1. Core ' });
    const profile = (await (await call('GET', '/api/v1/users/current/user-profile')).json()) as any;
    expect(profile.data).toEqual({ profile: `${before.data.profile}\n\n## 1. Core`, version: before.data.version + 1 });
  });
});
