// The main page's command palette and the settings overview in the real app against the
// stand-in: Ctrl+K pressed on the app's keyboard opens the palette, a chat is renamed and
// another deleted from it; the overview shows the app's version, finds an update on the
// stand-in's update host, and its meeting switches drive the host's meeting detector and
// come back from storage after a reload. Screenshots go to TOLVEK_SCREENSHOT_DIR (a
// temporary folder by default).
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { makeSigner } from './support/minisign.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const CONTROL = '\uE009';
const ESCAPE = '\uE00C';
const ENTER = '\uE007';
const ARCH = process.arch === 'x64' ? 'x86_64' : process.arch;

const hoursAgo = (hours: number) => new Date(Date.now() - hours * 3_600_000).toISOString();
/** An hour ago, or midnight if the day is younger than that: still "today" for the app. */
const earlierToday = () => {
  const midnight = new Date();
  midnight.setHours(0, 0, 0, 0);
  return new Date(Math.max(midnight.getTime(), Date.now() - 3_600_000)).toISOString();
};
const chat = (id: string, title: string, at: string) => ({
  id,
  title,
  createdAt: at,
  updatedAt: at,
  lastMessageAt: at,
  lastMessagePreview: `Notes on ${title.toLowerCase()}`,
  lastMessageRole: 'assistant',
  messages: [],
});

const signer = makeSigner();

const suite = signedInApp(USER, {
  async beforeStart(standin) {
    await standin.control.setFixture('recordings', {
      [USER.uid]: [
        { id: 'rec-untitled', title: '', createdAt: hoursAgo(2), duration: 600 },
        {
          id: 'rec-planning',
          title: 'Quarterly planning',
          createdAt: hoursAgo(30),
          duration: 3900,
        },
      ],
    });
    await standin.control.setFixture('global-chat', {
      [USER.uid]: [
        chat('chat-launch', 'Launch plan', earlierToday()),
        chat('chat-hiring', 'Hiring sync', hoursAgo(24 * 3)),
        chat('chat-offsite', 'Offsite ideas', '2023-05-04T10:00:00Z'),
      ],
    });
    await standin.control.setFixture('updates', {
      [`linux-${ARCH}`]: {
        version: '9.1.0',
        notes: 'Faster search',
        pub_date: '2026-12-13T00:00:00Z',
        platforms: {
          [`linux-${ARCH}`]: {
            url: `${standin.origin}/updates/files/tolvek-9.1.0`,
            signature: signer.sign(Buffer.from('package'), '9.1.0'),
          },
        },
      },
    });
  },
  env: (standin) => ({
    TOLVEK_OS_SIM: JSON.stringify({
      permissions: { microphone: 'granted', accessibility: true },
    }),
    TOLVEK_UPDATE_ENDPOINT: `${standin.origin}/updates/latest-{{target}}-{{arch}}.json`,
    TOLVEK_UPDATER_PUBKEY: signer.publicKeyConfig,
  }),
  sessionTimeoutMs: 90_000,
});

const { inPage, clickButton, reload, shot } = suite.page;

const until = <T>(what: string, script: string, ...args: unknown[]) =>
  waitFor(what, () => inPage<T | null>(script, ...args).then((value) => value ?? undefined)).catch(
    async (cause: unknown) => {
      await shot('palette-failed');
      const where = await inPage<string>(
        'return location.href + " | " + document.body.innerText.slice(0, 400)',
      );
      throw new Error(`${String(cause)} at ${where}`);
    },
  );

const showsText = (text: string) =>
  until<boolean>(
    `"${text}"`,
    'return document.body.innerText.includes(arguments[0]) || null',
    text,
  );

const paletteView = () =>
  inPage<string | null>(
    'return document.querySelector(\'[aria-label="Command palette"]\')?.dataset.view ?? null',
  );

// Buttons in a row show on hover; a click from the page reaches them all the same.
const clickInRow = (sessionId: string, label: string) =>
  inPage(
    `document.querySelector('[data-session-id="' + arguments[0] + '"] button[aria-label="' + arguments[1] + '"]').click();`,
    sessionId,
    label,
  );

it('opens the palette with Ctrl+K, renames and deletes chats on the stand-in and opens one', async () => {
  await until<boolean>(
    'the library',
    `if (document.querySelector('[data-recording-id="rec-planning"]')) return true;
     localStorage.setItem('hasCompletedOnboarding', 'true');
     if (location.hash !== '#/app') location.hash = '#/app';
     return null;`,
  );

  await suite.app.session.pressKeys(CONTROL, 'k');
  await until<boolean>(
    'the recordings view',
    'return document.querySelector(\'[data-view="recordings"]\') ? true : null',
  );
  await showsText('Untitled recording');
  await until<boolean>(
    'the palette faded in',
    `const palette = document.querySelector('[data-testid="command-palette"]');
     return (palette && getComputedStyle(palette).opacity === '1') || null;`,
  );
  await shot('palette-recordings');

  await suite.app.session.pressKeys(ESCAPE);
  expect(await paletteView()).toBe('root');
  await suite.app.session.typeInto('input[placeholder="Type an action or search"]', `chat${ENTER}`);
  await until<boolean>(
    'the chats view',
    'return document.querySelector(\'[data-view="chats"]\') ? true : null',
  );
  const listed = await until<string>(
    'the grouped chats',
    `const list = document.querySelector('[aria-label="Chats"]');
     return list && list.innerText.includes('Offsite ideas') ? list.innerText : null;`,
  );
  expect(listed).toMatch(
    /Today[\s\S]*Launch plan[\s\S]*Last 7 Days[\s\S]*Hiring sync[\s\S]*Older[\s\S]*Offsite ideas/i,
  );
  await shot('palette-chats');

  await clickInRow('chat-hiring', 'Rename chat');
  await until<boolean>(
    'the rename field',
    'return document.activeElement?.getAttribute("aria-label") === "Chat name" || null',
  );
  await suite.app.session.typeInto(
    'input[aria-label="Chat name"]',
    `${CONTROL}a${CONTROL}Hiring 2027${ENTER}`,
  );
  const renamed = await waitFor('the rename on the stand-in', async () => {
    const [request] = await suite.standin.control.requests({
      method: 'POST',
      path: '/api/v1/global-chat/session/chat-hiring/rename',
    });
    return request;
  });
  expect(renamed.body).toEqual({ title: 'Hiring 2027' });
  await showsText('Hiring 2027');

  await clickInRow('chat-offsite', 'Delete chat');
  await waitFor('the delete on the stand-in', async () => {
    const [request] = await suite.standin.control.requests({
      method: 'DELETE',
      path: '/api/v1/global-chat/session/chat-offsite',
    });
    return request;
  });
  await until<boolean>(
    'the deleted row gone',
    'return document.querySelector(\'[data-session-id="chat-offsite"]\') ? null : true',
  );
  expect(await paletteView()).toBe('chats');

  // Back in the search field, Enter opens the first (newest) chat.
  await suite.app.session.typeInto('input[placeholder="Search chats"]', ENTER);
  await until<boolean>(
    'the chat page',
    'return location.hash === "#/app/ask/c/chat-launch" || null',
  );
  await until<boolean>(
    'the palette gone',
    'return document.querySelector(\'[data-testid="command-palette"]\') ? null : true',
  );
});

it('shows the version, finds the update on the stand-in and keeps the meeting switches', async () => {
  const version = await suite.app.invoke('plugin:app|version');
  await inPage(`location.hash = '#/app/settings';`);
  await showsText(`Version ${String(version.value)}`);
  // The meeting logic started the host's detector once the app was ready.
  await waitFor('detection running', async () =>
    (await suite.app.invoke('is_detecting_meetings')).value === true ? true : undefined,
  );

  await clickButton('Check for Updates');
  await showsText('v9.1.0 available');
  await showsText('Update available: v9.1.0');
  const [manifest] = await suite.standin.control.requests({
    method: 'GET',
    path: `/updates/latest-linux-${ARCH}.json`,
  });
  expect(manifest).toBeDefined();
  await shot('settings-overview-update');

  await clickButton('Meeting Detection');
  await waitFor('detection stopped', async () =>
    (await suite.app.invoke('is_detecting_meetings')).value === false ? true : undefined,
  );
  await showsText('Enable meeting detection first');
  expect(
    await inPage<boolean>('return document.querySelector(\'[aria-label="Auto Record"]\').disabled'),
  ).toBe(true);

  await clickButton('Meeting Detection');
  await waitFor('detection running again', async () =>
    (await suite.app.invoke('is_detecting_meetings')).value === true ? true : undefined,
  );
  await clickButton('Auto Record');

  // After a reload the meeting logic reads the switches back from storage.
  await reload();
  await until<string>(
    'the switches after the reload',
    `const auto = document.querySelector('[aria-label="Auto Record"]');
     const detection = document.querySelector('[aria-label="Meeting Detection"]');
     return auto && detection ? detection.getAttribute('aria-checked') + ' ' + auto.getAttribute('aria-checked') : null;`,
  ).then((state) => expect(state).toBe('true true'));
  expect(
    await inPage<string>("return localStorage.getItem('tolvek-meeting-auto-record-enabled')"),
  ).toBe('true');
  await shot('settings-overview-switches');
});
