// The assistant chat in the app's own web view: a question sent from the Ask tab streams
// its answer from the stand-in, and the conversation lands in the desktop's local cache.
// A screenshot goes to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const shots = process.env['TOLVEK_SCREENSHOT_DIR'] ?? join(tmpdir(), 'tolvek-screenshots');

let served: SignedInInterface;
let app: DesktopApp | undefined;

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  served = await serveSignedInInterface(USER);
}, 420_000);

afterAll(async () => {
  await app?.stop();
  await served?.stop();
});

const inPage = <T>(script: string, ...args: unknown[]) => app!.session.execute<T>(script, ...args);

const cached = () =>
  app!.session.executeAsync<string>(
    `const done = arguments[arguments.length - 1];
     const invoke = window.__TOLVEK__.invoke;
     (async () => {
       const db = await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
       const sessions = await invoke('plugin:sql|select', { db, query: 'SELECT id, title FROM ask_tolvek_sessions' });
       const messages = await invoke('plugin:sql|select', { db, query: 'SELECT role, content FROM ask_tolvek_messages ORDER BY created_at, id' });
       return { sessions, messages };
     })().then((value) => done(JSON.stringify(value)), (error) => done(JSON.stringify({ error: String(error) })));`,
  );

it('streams an answer in the app and keeps the conversation in the local cache', async () => {
  await served.standin.control.setFixture('chat-stream', {
    scenario: 'tail-in-full-text',
    reply: '',
    title: 'Greetings',
  });
  app = await DesktopApp.start(
    {
      TOLVEK_DEV_SERVER: '1',
      TOLVEK_OS_SIM: JSON.stringify({
        permissions: { microphone: 'granted', accessibility: true },
      }),
    },
    90_000,
  );
  // Onboarding was done before; the first page goes to the Ask tab.
  await waitFor('the question field', () =>
    inPage<boolean>(
      `if (document.querySelector('textarea[aria-label="Message Tolvek"]')) return true;
       localStorage.setItem('hasCompletedOnboarding', 'true');
       if (location.hash !== '#/app/ask') location.hash = '#/app/ask';
       return false;`,
    ).then((found) => found || undefined),
  ).catch(async (cause: unknown) => {
    writeFileSync(join(shots, 'desktop-ask-failed.png'), await app!.session.screenshot());
    throw new Error(`no question field at ${await inPage<string>('return location.href')}`, {
      cause,
    });
  });

  // Typed as a person would (React reads the field's own value setter), again until the
  // page has settled and the send button takes it.
  await waitFor('the send button', () =>
    inPage<boolean>(`
      const send = document.querySelector('button[aria-label="Send message"]');
      if (send && !send.disabled) {
        send.click();
        return true;
      }
      const field = document.querySelector('textarea[aria-label="Message Tolvek"]');
      const setValue = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set;
      if (field) {
        setValue.call(field, 'Say hello');
        field.dispatchEvent(new Event('input', { bubbles: true }));
      }
      return false;`).then((clicked) => clicked || undefined),
  );

  const answer = await waitFor('the streamed answer', () =>
    inPage<string | null>(
      `const answers = document.querySelectorAll('[data-testid="ask-tolvek-messages"] .answer-markdown');
       const last = answers[answers.length - 1];
       return last && last.textContent === 'Hello world' ? last.textContent : null;`,
    ).then((text) => text ?? undefined),
  );
  expect(answer).toBe('Hello world');
  const linked = await waitFor('the linked address', () =>
    inPage<string>('return location.hash').then((hash) =>
      hash.startsWith('#/app/ask/c/chat-') ? hash : undefined,
    ),
  );
  // Opening the conversation again reads it from the service into the cache.
  await inPage(`location.hash = '#/app/ask';`);
  await waitFor('the welcome layout', () =>
    inPage<boolean>(`return document.body.textContent.includes('Import ChatGPT')`).then(
      (ok) => ok || undefined,
    ),
  ).catch(async (cause: unknown) => {
    writeFileSync(join(shots, 'desktop-ask-failed.png'), await app!.session.screenshot());
    throw new Error(`no welcome at ${await inPage<string>('return location.href')}`, { cause });
  });
  await inPage(`location.hash = arguments[0];`, linked);

  const stored = await waitFor('the cached conversation', async () => {
    const value = JSON.parse(await cached()) as {
      sessions: { id: string; title: string }[];
      messages: { role: string; content: string }[];
    };
    return value.messages.length === 2 && value.sessions.some((s) => s.title === 'Greetings')
      ? value
      : undefined;
  });
  expect(stored.messages).toEqual([
    { role: 'user', content: 'Say hello' },
    { role: 'assistant', content: 'Hello world' },
  ]);
  const [sent] = await served.standin.control.requests({
    method: 'POST',
    path: '/api/v1/global-chat/message/stream',
  });
  expect(sent?.body).toEqual({ message: 'Say hello', language: 'English (US)' });

  writeFileSync(join(shots, 'desktop-ask-answered.png'), await app.session.screenshot());
}, 240_000);
