// The title bar's Filter popover in the real app on a display with a window manager,
// driven with real pointer presses and keys on the X server, so a press that started a
// window move would be seen: the manager then holds the keyboard and the next Escape ends
// its move instead of reaching the page. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { afterAll, it } from 'vitest';
import { PrivateDisplay } from './support/private-display.ts';
import { realPointer } from './support/real-pointer.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

let display: PrivateDisplay | undefined;
// Registered before the app's own hooks, so it runs after the app has stopped.
afterAll(async () => {
  await display?.stop();
});

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-library-filter',
  beforeStart: async () => {
    display = await PrivateDisplay.start(1440, 900);
  },
  env: () => ({ DISPLAY: display!.display }),
});
const { inPage, until, showing, openPastOnboarding, shot } = suite.page;

const pointer = realPointer(
  () => display!,
  () => suite.app.appPid(),
  (script, ...args) => inPage(script, ...args),
);

/** Which view of the popover shows: its root rows, the label list, or none when closed. */
const untilView = (view: 'closed' | 'root' | 'label') =>
  until(
    `the filter popover's ${view} view`,
    `const popover = document.querySelector('[role="dialog"][aria-label="Filter recordings"]');
     const shown = !popover ? 'closed'
       : popover.querySelector('input[type="checkbox"]') ? 'label'
       : 'root';
     return shown === arguments[0];`,
    view,
  );

it('steps back from the labels and then closes on one Escape each, also after a label is ticked', async () => {
  await openPastOnboarding('#/app');
  await showing('Quarterly planning with the product team');
  const { press } = pointer;
  const inPopover = (selector: string, text: string) =>
    `return [...document.querySelectorAll('[role="dialog"][aria-label="Filter recordings"] ${selector}')]
       .find((element) => element.textContent.trim() === ${JSON.stringify(text)});`;
  const escape = () => pointer.key('Escape');

  // Without ticking anything: Escape goes back to the root view, then closes.
  await press(`return document.querySelector('button[title="Filter"]');`);
  await untilView('root');
  await press(inPopover('button', 'Label'));
  await untilView('label');
  escape();
  await untilView('root');
  escape();
  await untilView('closed');

  // A press on a label ticks it; each Escape after it still counts.
  await press(`return document.querySelector('button[title="Filter"]');`);
  await untilView('root');
  await press(inPopover('button', 'Label'));
  await untilView('label');
  await press(inPopover('label', 'Planning'));
  await until(
    'the filter to count one label',
    `return document.querySelector('button[title="Filter"]').getAttribute('aria-label') === 'Filter (1)'`,
  );
  await shot('label-ticked');
  escape();
  await untilView('root');
  await shot('after-first-escape');
  escape();
  await untilView('closed');
  await shot('after-second-escape');
});
