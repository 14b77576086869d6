// The transcript editor and the speaker library in the real app against the stand-in: a
// segment's new text is saved (on the service and in the local database), and a voice
// renamed in the speaker library shows under its new name in the transcript. Screenshots
// go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const WORKSPACE = `#/app/recordings/${PLANNING}`;
const EDITED = 'I would put the sync feature first, and search right after it.';

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-transcript',
  // Onboarding was done on an earlier run, before the page reads whether it was: the
  // signed-in user is taken from the sign-in page to the library, and nowhere else.
  setupScript: `localStorage.setItem('hasCompletedOnboarding', 'true');`,
});

const { inPage, until, clickButton, select, reload, shot } = suite.page;

const speakerAt = (index: number) =>
  inPage<string | null>(
    `return document.querySelector('[data-segment-index="' + arguments[0] + '"] [data-testid="segment-speaker"]')?.textContent ?? null`,
    index,
  );

async function openTranscript() {
  await inPage(`window.location.hash = arguments[0];`, WORKSPACE);
  await until('the workspace', 'return !!document.querySelector("[role=tab]")');
  await inPage(
    `[...document.querySelectorAll('[role=tab]')].find((tab) => tab.textContent === 'Transcript').click();`,
  );
  await until('the transcript', 'return document.body.textContent.includes("8 segments")');
}

it('saves an edited segment and shows a voice renamed in the speaker library', async () => {
  // The app goes to the library on its own once it knows the user; only then is the
  // address the test's to change.
  await until('the library', `return location.hash === '#/app'`);
  await openTranscript();
  await shot('opened');

  await inPage(
    `const field = document.querySelector('[data-segment-text="1"]');
     field.focus();
     field.textContent = arguments[0];
     field.blur();`,
    EDITED,
  );
  const saved = await waitFor('the saved text', async () => {
    const [request] = await suite.standin.control.requests({
      method: 'POST',
      path: `/api/v1/transcript-edit/${PLANNING}/batch`,
    });
    return request;
  });
  expect(saved.body).toEqual({ actions: [{ type: 'edit_text', segmentIndex: 1, text: EDITED }] });
  const stored = await waitFor('the local copy', async () => {
    const [row] = await select<{ data_json: string }>(
      'SELECT data_json FROM recording_details WHERE recording_id = $1',
      PLANNING,
    );
    return row?.data_json.includes(EDITED) ? row.data_json : undefined;
  });
  expect(stored).toContain(EDITED);
  await shot('edited');

  expect(await speakerAt(3)).toBe('Jonas Berg');
  await inPage(`window.location.hash = '#/app/settings/speakers';`);
  await until(
    'the speaker library',
    'return document.body.textContent.includes("Tagged Speakers")',
  );
  await shot('library');
  await clickButton('More for Jonas Berg');
  await until('the row menu', 'return !!document.querySelector("[role=menu]")');
  await inPage(
    `[...document.querySelectorAll('[role=menuitem]')].find((item) => item.textContent === 'Rename').click();`,
  );
  await until('the rename dialog', 'return !!document.querySelector("#speaker-name")');
  await inPage(
    `const field = document.querySelector('#speaker-name');
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, 'Jonas Bergström');
     field.dispatchEvent(new Event('input', { bubbles: true }));`,
  );
  await shot('rename-dialog');
  await clickButton('Save');
  await until('the rename', 'return document.body.textContent.includes("Speaker renamed")');

  await openTranscript();
  await waitFor('the new name', () =>
    speakerAt(3).then((name) => (name === 'Jonas Bergström' ? name : undefined)),
  );
  await shot('renamed');

  // What the service keeps survives a reload of the page.
  await reload();
  await openTranscript();
  await until(
    'the saved text after a reload',
    'return document.body.textContent.includes(arguments[0])',
    EDITED,
  );
  expect(await speakerAt(3)).toBe('Jonas Bergström');
}, 180_000);
