// Dialogs, popovers and menus in the real app on a display with a window manager, driven
// with real pointer presses and keys on the X server: a dialog takes the typing, Escape
// closes it and the next press acts, a label's menu shows whole, and the speaker dialog
// stays where it opened while its list loads. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { afterAll, expect, it } from 'vitest';
import { PrivateDisplay } from './support/private-display.ts';
import { realPointer } from './support/real-pointer.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const WORKSPACE = `#/app/recordings/${PLANNING}`;

let display: PrivateDisplay | undefined;
// Registered before the app's own hooks, so it runs after the app has stopped.
afterAll(async () => {
  await display?.stop();
});

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-dialog-keys',
  beforeStart: async () => {
    display = await PrivateDisplay.start(1440, 900);
  },
  env: () => ({ DISPLAY: display!.display }),
});
const { inPage, until, present, showing, openPastOnboarding, shot } = suite.page;
const pointer = realPointer(
  () => display!,
  () => suite.app.appPid(),
  (script, ...args) => inPage(script, ...args),
);

/** The element a script finds by its text among `selector`'s matches. */
const byText = (selector: string, text: string) =>
  `return [...document.querySelectorAll(${JSON.stringify(selector)})]
     .find((element) => element.textContent.trim() === ${JSON.stringify(text)});`;

const dialogNamed = (name: string) => `[role="dialog"][aria-label=${JSON.stringify(name)}]`;

async function openTab(name: string) {
  await openPastOnboarding(WORKSPACE);
  await present('[role="tab"]');
  await pointer.press(byText('[role="tab"]', name));
  await until(
    `the ${name} tab`,
    `return document.querySelector('[role="tab"][aria-selected="true"]')?.textContent.trim() === arguments[0];`,
    name,
  );
}

it('gives the recording chat dialog the typing, and closes it on Escape', async () => {
  await openPastOnboarding(WORKSPACE);
  await present('[data-chat-placement="input"] textarea');
  await pointer.press(`return document.querySelector('[data-chat-placement="input"] textarea');`);
  const dialog = `[role="dialog"][aria-modal="true"] textarea[aria-label="Message input"]`;
  await present(dialog);
  pointer.type('What was decided');
  await until(
    'the question typed into the dialog',
    `const field = document.querySelector(arguments[0]);
     return field.value === 'What was decided' && document.activeElement === field;`,
    dialog,
  );
  await shot('chat-typing');
  pointer.key('Escape');
  await until('the chat dialog closed', `return !document.querySelector('[role="dialog"]')`);
  await shot('chat-closed');
});

it('acts on the first press after the Review dialog closed on Escape', async () => {
  await openPastOnboarding('#/app/tasks');
  await showing('Finish the roadmap deck');
  await pointer.press(
    `return [...document.querySelectorAll('article[aria-label="Finish the roadmap deck"] button')]
       .find((button) => button.textContent.trim() === 'Review');`,
  );
  await present(dialogNamed('Review'));
  await shot('review-open');
  pointer.key('Escape');
  await until(
    'the Review dialog closed',
    `return !document.querySelector(arguments[0])`,
    dialogNamed('Review'),
  );
  await pointer.press(`return document.querySelector('[aria-label="Settings"]');`);
  await until('the settings page', `return location.hash.includes('/settings')`);
  await shot('settings-after-review');
});

it("shows a label's whole menu over the labels popover, and its items act", async () => {
  await openPastOnboarding(WORKSPACE);
  await pointer.press(byText('button', 'Select Labels'));
  await present(`${dialogNamed('Select Labels')} input[type="checkbox"]`);
  await pointer.press(
    `const options = document.querySelectorAll('${dialogNamed('Select Labels')} button[aria-label^="Options for"]');
     return options[options.length - 1];`,
  );
  await present('[role="menu"] [role="menuitem"]');
  // Every item is on top where it is drawn: nothing clips or covers it.
  const items = await inPage<{ name: string; shown: boolean }[]>(
    `return [...document.querySelectorAll('[role="menu"] [role="menuitem"]')].map((item) => {
       const box = item.getBoundingClientRect();
       const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
       return { name: item.textContent.trim(), shown: !!top && item.contains(top) };
     });`,
  );
  expect(items).toEqual([
    { name: 'Rename', shown: true },
    { name: 'Delete', shown: true },
  ]);
  await shot('label-menu');
  await pointer.press(byText('[role="menu"] [role="menuitem"]', 'Rename'));
  await present(`${dialogNamed('Select Labels')} input[aria-label="Label name"]`);
  await shot('label-renaming');
  pointer.key('Escape');
  await until(
    'the rename put away, the popover still open',
    `return !document.querySelector('input[aria-label="Label name"]')
       && !!document.querySelector(arguments[0]);`,
    dialogNamed('Select Labels'),
  );
  pointer.key('Escape');
  await until(
    'the popover closed',
    `return !document.querySelector(arguments[0])`,
    dialogNamed('Select Labels'),
  );
});

it('keeps the Change speaker dialog still while its list loads, so a press on its search acts there', async () => {
  await openTab('Transcript');
  await present('[data-segment-index="0"] button [data-testid="segment-speaker"]');
  const speakerBefore = await inPage<string>(
    `return document.querySelector('[data-segment-index="0"] [data-testid="segment-speaker"]').textContent;`,
  );
  // The recording's speakers load when the dialog opens: their answer comes late, so the
  // dialog is seen both before and after its list is in.
  for (const version of ['v1', 'v2'])
    await suite.standin.control.fault({
      method: 'GET',
      path: `/api/${version}/transcript-edit/${PLANNING}/speakers*`,
      delayMs: 3_000,
    });
  await pointer.press(
    `return document.querySelector('[data-segment-index="0"] [data-testid="segment-speaker"]').closest('button');`,
  );
  const search = `return document.querySelector('input[aria-label="Search speakers"]');`;
  await present('input[aria-label="Search speakers"]');
  const where = () =>
    inPage<{ x: number; y: number }>(
      `const box = document.querySelector('input[aria-label="Search speakers"]').getBoundingClientRect();
       return { x: box.x, y: box.y };`,
    );
  await pointer.moveTo(search);
  const arrived = await where();
  await shot('speaker-dialog-loading');
  await present('[data-testid="speaker-picker-list"] button');
  await suite.standin.control.clearFaults();
  expect(await where()).toEqual(arrived);
  pointer.click();
  await until(
    'the search field focused by the press',
    `return document.activeElement === document.querySelector('input[aria-label="Search speakers"]');`,
  );
  await shot('speaker-dialog-loaded');
  expect(
    await inPage<string>(
      `return document.querySelector('[data-segment-index="0"] [data-testid="segment-speaker"]').textContent;`,
    ),
  ).toBe(speakerBefore);
  pointer.key('Escape');
  await until(
    'the speaker dialog closed',
    `return !document.querySelector('input[aria-label="Search speakers"]')`,
  );
  const sent = await suite.standin.control.requests({ method: 'POST' });
  expect(sent.filter((request) => request.path.includes('transcript-edit'))).toEqual([]);
});
