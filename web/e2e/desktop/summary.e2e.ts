// A recording's summary and actions in the real app against the stand-in: a heading made
// with the "/" menu is saved to the service through the host, a task of the Actions tab is
// marked done there, a refused edit is kept or discarded, and a locked summary takes no
// typing. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';
import { summaryEditor } from './support/summary-editor.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const ENTER = '\uE007';
const ARROW_DOWN = '\uE015';

const suite = signedInApp(USER, { shotPrefix: 'desktop-summary' });

const { inPage, until, openPastOnboarding, reload, shot, clickButton: click } = suite.page;

const editor = summaryEditor(suite.page);
const editorText = editor.text;
/** Opens the recording afresh on its Summary tab, with the caret at the end of the summary. */
const openSummaryAtEnd = () => editor.openAtEnd(PLANNING, 'Two engineers');

type SummaryVersion = {
  v2?: { summary?: { markdown?: string } };
  summary?: { markdown?: string };
};

const summaryPatches = async () =>
  (await suite.standin.control.requests({ method: 'PATCH' })).filter((request) =>
    request.path.endsWith('/markdown'),
  );
const patchedMarkdown = (request: { body: unknown } | undefined) =>
  (request?.body as { markdown?: string } | undefined)?.markdown ?? '';

it('saves a heading made with the "/" menu and marks a task of the Actions tab done', async () => {
  await openPastOnboarding(`#/app/recordings/${PLANNING}`);
  await until(
    'the summary editor',
    `return !!document.querySelector('.summary-editor .tiptap')?.textContent.includes('Two engineers')`,
  );

  // The caret goes to the end of the summary; then key presses of the web view type there.
  await inPage(`document.querySelector('.summary-editor .tiptap').editor.commands.focus('end');`);
  await suite.app.session.typeInto('.summary-editor .tiptap', `${ENTER}/hea`);
  await until(
    'the "/" menu',
    `return [...document.querySelectorAll('[role=option]')].map((o) => o.textContent).join('|')
       .match(/Heading 1.*\\|.*Heading 2.*\\|.*Heading 3/) !== null`,
  );
  await shot('slash-menu');
  await suite.app.session.typeInto('.summary-editor .tiptap', `${ARROW_DOWN}${ENTER}Budget`);

  const saved = await waitFor('the summary saved', async () => {
    const patches = await suite.standin.control.requests({ method: 'PATCH' });
    const save = patches.reverse().find((request) => request.path.endsWith('/markdown'));
    const markdown = (save?.body as { markdown?: string } | undefined)?.markdown;
    return markdown?.endsWith('## Budget') ? markdown : undefined;
  });
  expect(saved).toContain('Two engineers join the sync team.\n\n## Budget');
  await until(
    '"Saved"',
    `return document.querySelector('.summary-editor')?.textContent.includes('Saved')`,
  );
  await shot('saved');

  await inPage(
    `[...document.querySelectorAll('[role=tab]')].find((t) => t.textContent.trim() === 'Actions').click();`,
  );
  const title = await waitFor('a task of the recording', () =>
    inPage<string | null>(
      `return document.querySelector('article')?.getAttribute('aria-label') ?? null`,
    ).then((text) => text ?? undefined),
  );
  await shot('actions');
  await inPage(
    `const card = document.querySelector('article');
     const box = card.getBoundingClientRect();
     card.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, button: 2, clientX: box.left + 20, clientY: box.top + 10 }));`,
  );
  await until('the task menu', `return !!document.querySelector('[role=menuitem]')`);
  await inPage(
    `[...document.querySelectorAll('[role=menuitem]')].find((item) => item.textContent.trim() === 'Mark as done').click();`,
  );
  const completed = await waitFor('the completion', async () => {
    const [request] = await suite.standin.control.requests({
      method: 'PATCH',
      prefix: '/api/v1/global-action-items/',
    });
    return request;
  });
  expect(completed.path).toMatch(/\/complete$/);
  expect(title).toBeTruthy();
  await shot('action-done');
}, 240_000);

it('keeps a summary edit the service refused through leaving and a reload, and saves it once the service answers', async () => {
  await suite.standin.control.fault({ method: 'PATCH', path: '/api/v1/summarize/*', status: 503 });
  await openSummaryAtEnd();
  await suite.app.session.typeInto('.summary-editor .tiptap', `${ENTER}Kept while offline`);
  await until(
    'the retry notice',
    `return document.body.textContent.includes("Couldn't save your changes yet - retrying")`,
  );
  await shot('unsynced');

  await inPage(`location.hash = '#/app';`);
  await reload();
  // Asked again until it holds: the reloaded app may still settle on its first page.
  await until(
    'the kept edit over the fetched summary',
    `if (location.hash !== arguments[0]) {
       localStorage.setItem('hasCompletedOnboarding', 'true');
       location.hash = arguments[0];
       return false;
     }
     return !!document.querySelector('.summary-editor .tiptap')?.textContent.includes('Kept while offline')`,
    `#/app/recordings/${PLANNING}`,
  );
  await shot('unsynced-after-reload');

  const refused = (await suite.standin.control.requests({ method: 'PATCH' })).length;
  await suite.standin.control.clearFaults();
  const saved = await waitFor(
    'the kept edit saved',
    async () => {
      const patches = (await suite.standin.control.requests({ method: 'PATCH' })).slice(refused);
      const markdown = (patches.at(-1)?.body as { markdown?: string } | undefined)?.markdown;
      return markdown?.includes('Kept while offline') ? markdown : undefined;
    },
    90_000,
  );
  expect(saved).toContain('Kept while offline');
  const rows = await waitFor('the local row dropped', async () => {
    const left = await suite.page.select<{ n: number }>(
      'SELECT COUNT(*) AS n FROM unsynced_summary_edits',
    );
    return left[0]?.n === 0 ? left : undefined;
  });
  expect(rows).toEqual([{ n: 0 }]);
}, 300_000);

it('"Discard" on a refused edit puts the saved text back, and the next keystroke saves nothing discarded', async () => {
  await suite.standin.control.fault({ method: 'PATCH', path: '/api/v1/summarize/*', status: 503 });
  await openSummaryAtEnd();
  const savedText = await editorText();
  await suite.app.session.typeInto('.summary-editor .tiptap', `${ENTER}Thrown away`);
  await until(
    'the retry notice with "Discard"',
    `return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Discard')`,
  );
  await shot('discard-offered');
  await click('Discard');
  await until(
    'the saved text back in the editor',
    `return document.querySelector('.summary-editor .tiptap')?.textContent === arguments[0]`,
    savedText,
  );
  const edits = await waitFor('the local edit removed', async () => {
    const left = await suite.page.select<{ n: number }>(
      'SELECT COUNT(*) AS n FROM unsynced_summary_edits',
    );
    return left[0]?.n === 0 ? left : undefined;
  });
  expect(edits).toEqual([{ n: 0 }]);
  const [copy] = await suite.page.select<{ data_json: string }>(
    'SELECT data_json FROM recording_details WHERE recording_id = $1',
    PLANNING,
  );
  expect(copy?.data_json).toContain('Two engineers');
  expect(copy?.data_json).not.toContain('Thrown away');
  await shot('discarded');

  await suite.standin.control.clearFaults();
  const sentBefore = (await summaryPatches()).length;
  await inPage(`document.querySelector('.summary-editor .tiptap').editor.commands.focus('end');`);
  await suite.app.session.typeInto('.summary-editor .tiptap', `${ENTER}Kept instead`);
  const saved = await waitFor('the next edit saved', async () => {
    const sent = (await summaryPatches()).slice(sentBefore);
    const markdown = patchedMarkdown(sent.at(-1));
    return markdown.includes('Kept instead') ? sent : undefined;
  });
  expect(saved.map(patchedMarkdown).filter((markdown) => markdown.includes('Thrown away'))).toEqual(
    [],
  );
}, 240_000);

it('"Discard" while a slowed retry travels leaves the service, the editor and the shared page with the saved text', async () => {
  const SUMMARY_PATH = '/api/v1/summarize/*';
  // Refused once, then the service is slow: the retry is still on its way at the discard.
  await suite.standin.control.fault({ method: 'PATCH', path: SUMMARY_PATH, status: 503, times: 1 });
  await suite.standin.control.fault({
    method: 'PATCH',
    path: SUMMARY_PATH,
    delayMs: 8_000,
    times: 1,
  });
  await openSummaryAtEnd();
  const savedText = await editorText();
  const savedMarkdown = async () => {
    const recordings =
      await suite.standin.control.fixture<
        Record<string, { id: string; detail: { summarizations: Record<string, SummaryVersion> } }[]>
      >('recordings');
    const planning = recordings[USER.uid].find((recording) => recording.id === PLANNING)!;
    const version = planning.detail.summarizations['sum-1'];
    return (version.v2?.summary ?? version.summary)?.markdown ?? '';
  };
  const before = await savedMarkdown();
  const sentBefore = (await summaryPatches()).length;
  await suite.app.session.typeInto('.summary-editor .tiptap', `${ENTER}Thrown away`);
  await waitFor('the retry on its way', async () => {
    const sent = (await summaryPatches()).slice(sentBefore);
    return sent.some((request) => request.status === 503) &&
      sent.some((request) => request.status === undefined)
      ? true
      : undefined;
  });
  await until(
    'the retry notice with "Discard"',
    `return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Discard')`,
  );
  await shot('discard-while-retrying');
  await click('Discard');

  // The slowed retry lands with the discarded text; the saved text follows it.
  const sent = await waitFor(
    'the saved text put back',
    async () => {
      const all = (await summaryPatches()).slice(sentBefore);
      const last = all.at(-1);
      return all.every((request) => request.status !== undefined) &&
        last?.status === 200 &&
        patchedMarkdown(last) === before
        ? all
        : undefined;
    },
    60_000,
  );
  expect(sent.map(patchedMarkdown).some((markdown) => markdown.includes('Thrown away'))).toBe(true);
  expect(await savedMarkdown()).toBe(before);
  expect(await editorText()).toBe(savedText);
  await shot('discarded-while-retrying');

  await openSummaryAtEnd();
  expect(await editorText()).toBe(savedText);
  await openPastOnboarding('#/app/share/q3plan');
  await until(
    'the shared summary',
    `return !!document.querySelector('.summary-markdown')?.textContent.includes('Two engineers')`,
  );
  expect(await inPage<string>(`return document.body.innerText`)).not.toContain('Thrown away');
  await shot('shared-after-discard');
}, 240_000);

it('a summary locked under a rewrite takes no typing and saves nothing', async () => {
  await openSummaryAtEnd();
  const before = await editorText();
  await click('Summary Rewrite');
  await until('the presets', `return !!document.querySelector('[data-preset=interview]')`);
  // The rewrite's answer is held, so the summary stays locked while keys are pressed.
  await suite.standin.control.fault({
    method: 'POST',
    path: '/api/v1/chat/message/stream',
    delayMs: 15_000,
    times: 1,
  });
  await inPage(`document.querySelector('[data-preset=interview]').click();`);
  await until(
    'the locked summary',
    `return !!document.querySelector('.summary-locked .summary-editor')`,
  );
  const sentBefore = (await summaryPatches()).length;
  // As a user would: back into the text, then keys.
  await inPage(`document.querySelector('.summary-editor .tiptap').editor.commands.focus('end');`);
  for (const key of ['x', 'y', ENTER, 'z']) await suite.app.session.pressKeys(key);
  // Only while the lock holds does the check below say anything.
  expect(
    await inPage<boolean>(`return !!document.querySelector('.summary-locked .summary-editor')`),
  ).toBe(true);
  expect(await editorText()).toBe(before);
  await shot('locked-typing');

  await until(
    'the review',
    `return !!document.querySelector('[aria-label="Review Summary Rewrite before applying"]')`,
  );
  await click('Cancel');
  await until(
    'the summary back',
    `return !!document.querySelector('.summary-editor .tiptap') && !document.querySelector('.summary-locked')`,
  );
  expect(await editorText()).toBe(before);
  expect((await summaryPatches()).length).toBe(sentBefore);
}, 240_000);
