// The assistant chat in the app's own web view: a question sent from the Ask tab streams
// its answer from the stand-in, and the conversation lands in the desktop's local cache.
// A screenshot goes to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

const STREAM_PATH = '/api/v1/global-chat/message/stream';

const suite = signedInApp(USER, { shotPrefix: 'desktop-ask', startApp: false });
const { inPage, select, reload, shot } = suite.page;

const cached = async () => ({
  sessions: await select<{ id: string; title: string }>(
    'SELECT id, title FROM ask_tolvek_sessions',
  ),
  messages: await select<{ role: string; content: string }>(
    'SELECT role, content FROM ask_tolvek_messages ORDER BY created_at, id',
  ),
});

/**
 * Types `question` as a person would (React reads the field's own value setter), again until
 * the page has settled and the send button takes it, and sends it.
 */
const ask = (question: string) =>
  waitFor('the send button', () =>
    inPage<boolean>(
      `const send = document.querySelector('button[aria-label="Send message"]');
       const field = document.querySelector('textarea[aria-label="Message Tolvek"]');
       if (send && !send.disabled && field?.value === arguments[0]) {
         send.click();
         return true;
       }
       const setValue = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set;
       if (field) {
         setValue.call(field, arguments[0]);
         field.dispatchEvent(new Event('input', { bubbles: true }));
       }
       return false;`,
      question,
    ).then((clicked) => clicked || undefined),
  );

/** The next answer fails with a 500; the Ask tab opens on a new chat. */
async function newChatFailingNextAnswer() {
  await suite.standin.control.fault({
    method: 'POST',
    path: STREAM_PATH,
    status: 500,
    times: 1,
  });
  await inPage(`location.hash = '#/app/ask';`);
}

it('streams an answer in the app and keeps the conversation in the local cache', async () => {
  await suite.standin.control.setFixture('chat-stream', {
    scenario: 'tail-in-full-text',
    reply: '',
    title: 'Greetings',
  });
  suite.app = await DesktopApp.start(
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
    await shot('failed');
    throw new Error(`no question field at ${await inPage<string>('return location.href')}`, {
      cause,
    });
  });

  await ask('Say hello');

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
  // The page put that address there itself; its router takes it in on a later turn. Going
  // elsewhere before then would fold both changes into one, and the page would see no change
  // of address at all: two frames (a quarter second at most) give the router its turn.
  await inPage(`await new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(done));
    setTimeout(done, 250);
  });`);
  // Opening the conversation again reads it from the service into the cache.
  await inPage(`location.hash = '#/app/ask';`);
  await waitFor('the welcome layout', () =>
    inPage<boolean>(`return document.body.textContent.includes('Import ChatGPT')`).then(
      (ok) => ok || undefined,
    ),
  ).catch(async (cause: unknown) => {
    await shot('failed');
    throw new Error(`no welcome at ${await inPage<string>('return location.href')}`, { cause });
  });
  await inPage(`location.hash = arguments[0];`, linked);

  const stored = await waitFor('the cached conversation', async () => {
    const value = await cached();
    return value.messages.length === 2 && value.sessions.some((s) => s.title === 'Greetings')
      ? value
      : undefined;
  });
  expect(stored.messages).toEqual([
    { role: 'user', content: 'Say hello' },
    { role: 'assistant', content: 'Hello world' },
  ]);
  const [sent] = await suite.standin.control.requests({
    method: 'POST',
    path: STREAM_PATH,
  });
  expect(sent?.body).toEqual({ message: 'Say hello', language: 'English (US)' });

  await shot('answered');
}, 240_000);

it('keeps no unnamed "New Chat" after a first question that failed, across a reload', async () => {
  await newChatFailingNextAnswer();
  await ask('Are you there?');
  await waitFor('the failed answer', () =>
    inPage<boolean>(
      `return document.body.textContent.includes('Tolvek could not answer this time.')`,
    ).then((shown) => shown || undefined),
  );
  await shot('failed-first-question');
  expect((await cached()).sessions.filter((s) => s.id.startsWith('session-'))).toEqual([]);

  await reload();
  const titles = await waitFor('the conversations after the reload', () =>
    inPage<string[] | null>(
      `if (!document.querySelector('textarea[aria-label="Message Tolvek"]')) return null;
       const rows = [...document.querySelectorAll('[aria-label^="Open conversation "]')];
       return rows.length > 0 ? rows.map((row) => row.getAttribute('aria-label')) : null;`,
    ).then((rows) => rows ?? undefined),
  );
  expect(titles).not.toContain('Open conversation New Chat');
  expect(titles).toContain('Open conversation Greetings');
  await shot('after-reload');
}, 240_000);

it('says on the answer that it failed, and Retry asks the question again in its place', async () => {
  await suite.standin.control.clearRequests();
  await newChatFailingNextAnswer();
  await ask('Still there?');
  const failedAnswer = () =>
    inPage<string | null>(
      `const alert = document.querySelector('[data-testid="ask-tolvek-messages"] [role="alert"]');
       return alert && alert.querySelector('button')?.textContent === 'Retry' ? alert.textContent : null;`,
    );
  expect(
    await waitFor('the failed answer with Retry', () => failedAnswer().then((t) => t ?? undefined)),
  ).toBe('Tolvek could not answer this time.Retry');
  await shot('failed-answer');

  await inPage(
    `document.querySelector('[data-testid="ask-tolvek-messages"] [role="alert"] button').click();`,
  );
  const conversation = await waitFor('the answer in its place', () =>
    inPage<{ questions: number; answers: string[]; alerts: number } | null>(
      `const list = document.querySelector('[data-testid="ask-tolvek-messages"]');
       const answers = [...list.querySelectorAll('.answer-markdown')].map((a) => a.textContent);
       if (answers.at(-1) !== 'Hello world') return null;
       return {
         questions: list.innerText.split('Still there?').length - 1,
         answers,
         alerts: list.querySelectorAll('[role="alert"]').length,
       };`,
    ).then((value) => value ?? undefined),
  );
  expect(conversation).toEqual({ questions: 1, answers: ['Hello world'], alerts: 0 });
  await shot('retried-answer');
  const sent = await suite.standin.control.requests({
    method: 'POST',
    path: STREAM_PATH,
  });
  expect(sent.map((request) => [request.status, request.body])).toEqual([
    [500, { message: 'Still there?', language: 'English (US)' }],
    [200, { message: 'Still there?', language: 'English (US)' }],
  ]);
}, 240_000);

it('says on an answer whose stream ended without any text that none came, with Retry', async () => {
  await suite.standin.control.clearRequests();
  await suite.standin.control.setFixture('chat-stream', { scenario: 'no-completed', reply: '' });
  await inPage(`location.hash = '#/app/ask';`);
  await ask('Anyone home?');
  const alert = await waitFor('the empty answer with Retry', () =>
    inPage<string | null>(
      `const alert = document.querySelector('[data-testid="ask-tolvek-messages"] [role="alert"]');
       return alert && alert.querySelector('button')?.textContent === 'Retry' ? alert.textContent : null;`,
    ).then((text) => text ?? undefined),
  );
  expect(alert).toBe('No response was received. Please try again.Retry');
  expect(
    await inPage<string>(
      `return document.querySelector('[data-testid="ask-tolvek-messages"]').innerText`,
    ),
  ).not.toContain('...');
  await shot('empty-answer');

  await suite.standin.control.setFixture('chat-stream', {
    scenario: 'tail-in-full-text',
    reply: '',
  });
  await inPage(
    `document.querySelector('[data-testid="ask-tolvek-messages"] [role="alert"] button').click();`,
  );
  const answers = await waitFor('the answer in its place', () =>
    inPage<string[] | null>(
      `const list = document.querySelector('[data-testid="ask-tolvek-messages"]');
       const answers = [...list.querySelectorAll('.answer-markdown')].map((a) => a.textContent);
       return answers.at(-1) === 'Hello world' && !list.querySelector('[role="alert"]') ? answers : null;`,
    ).then((value) => value ?? undefined),
  );
  expect(answers).toEqual(['Hello world']);
  await shot('empty-answer-retried');
}, 240_000);
