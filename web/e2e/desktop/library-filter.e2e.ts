// The title bar's Filter popover in the real app on a display with a window manager,
// driven with real pointer presses and keys on the X server, so a press that started a
// window move would be seen: the manager then holds the keyboard and the next Escape ends
// its move instead of reaching the page. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { afterAll, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { PrivateDisplay } from './support/private-display.ts';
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

interface Point {
  x: number;
  y: number;
}

const x = (...args: string[]) => display!.run('xdotool', args);

/** Where the page's top left corner is on the screen: the pointer is put there and the page asked. */
async function pageOrigin(): Promise<Point> {
  const pid = await waitFor('the app process', () => Promise.resolve(suite.app.appPid()));
  const main = display!
    .windowsOf(pid)
    .filter((window) => window.mapped)
    .sort((a, b) => b.width * b.height - a.width * a.height)[0];
  const centre = { x: main.x + main.width / 2, y: main.y + main.height / 2 };
  await inPage(`document.addEventListener('mousemove', (event) => {
     window.__pointerAt = { x: event.clientX, y: event.clientY };
   });`);
  const inside = await waitFor('the page to see the pointer', () => {
    x('mousemove', '--sync', String(centre.x - 1), String(centre.y));
    x('mousemove', '--sync', String(centre.x), String(centre.y));
    return inPage<Point | null>('return window.__pointerAt ?? null').then((at) => at ?? undefined);
  });
  return { x: centre.x - inside.x, y: centre.y - inside.y };
}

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
  const origin = await pageOrigin();
  /** A real press at the middle of the element `find` returns. */
  const press = async (find: string) => {
    const box = await inPage<{ x: number; y: number; width: number; height: number }>(
      `const { x, y, width, height } = (() => { ${find} })().getBoundingClientRect();
       return { x, y, width, height };`,
    );
    x(
      'mousemove',
      '--sync',
      String(Math.round(origin.x + box.x + box.width / 2)),
      String(Math.round(origin.y + box.y + box.height / 2)),
    );
    x('click', '1');
  };
  const inPopover = (selector: string, text: string) =>
    `return [...document.querySelectorAll('[role="dialog"][aria-label="Filter recordings"] ${selector}')]
       .find((element) => element.textContent.trim() === ${JSON.stringify(text)});`;
  const escape = () => x('key', 'Escape');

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
