// The recording overlay under real pointer events on an openbox desktop, without and with
// a compositor, as a user meets it: the overlay has just come up, the pointer jumps onto a
// control and presses at once. Stop stops the recording and the chevron opens the
// transcript at that first press, and a press lands on nothing below the overlay. A pointer
// that comes to rest on a control shows its tooltip; after Pause the button's tooltip names
// what it now does. Screenshots of the whole screen go to TOLVEK_SCREENSHOT_DIR (a
// temporary folder by default; those with a compositor end in -composited).
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { testTimeScale } from '../../../standin/src/time-scale.ts';
import type { DesktopApp } from './desktop-app.ts';
import { waitFor } from './desktop-app.ts';
import { onWindowShowing } from './support/page-script.ts';
import { PrivateDisplay, type XWindow } from './support/private-display.ts';
import {
  inPage,
  isRecording,
  meetingSuite,
  recordingStopped,
  shots,
  startMeetingApp,
} from './support/meeting-desktop.ts';

interface Point {
  x: number;
  y: number;
}

let display: PrivateDisplay;
// Registered first: the display outlives the app.
beforeAll(async () => {
  display = await PrivateDisplay.start(1440, 900);
});
afterAll(async () => {
  await display?.stop();
});

const suite = meetingSuite();
let app: DesktopApp;
let pid: number;

beforeAll(
  async () => {
    app = suite.app = await startMeetingApp(suite.pulse, {}, { DISPLAY: display.display });
    pid = await waitFor('the app process', () => Promise.resolve(app.appPid()));
    // Presses that reach the main window, which lies under the overlay.
    await inPage(
      app,
      `window.__presses = 0;
     document.addEventListener('mousedown', () => window.__presses++, true);`,
    );
  },
  Math.round(120_000 * testTimeScale()),
);

const inOverlay = <T>(work: () => Promise<T>) =>
  onWindowShowing(app.session, '/overlay.html', work);

const parkPointer = () => display.run('xdotool', ['mousemove', '1400', '860']);

/** Starts a recording from the main window; the overlay that comes up for it. */
async function recordWithFreshOverlay(): Promise<XWindow> {
  // The pointer waits away from where the overlay comes up, as the user's would.
  parkPointer();
  const shown = () =>
    display.windowsOf(pid).find((w) => w.mapped && w.width === 561 && w.height === 416);
  await waitFor('no overlay from an earlier recording', () =>
    Promise.resolve(shown() ? undefined : true),
  );
  // Start Recording shows again while the last recording is still being saved, when it
  // is refused: it is pressed again until a recording runs.
  await waitFor('a recording', async () => {
    if (await isRecording(app)) return true;
    await inPage(
      app,
      `[...document.querySelectorAll('button')]
         .find((b) => b.textContent.trim() === 'Start Recording' && !b.disabled)?.click();`,
    );
    return undefined;
  });
  return waitFor('the overlay', () => Promise.resolve(shown()));
}

/** The screen point at the centre of the overlay's element `selector`, once it is on screen. */
async function controlOnScreen(overlay: XWindow, selector: string): Promise<Point> {
  const [centre, bar] = await inOverlay(() =>
    waitFor(`${selector} in the overlay`, () =>
      inPage<Point[] | null>(
        app,
        `const box = (el) => el?.getBoundingClientRect();
         const control = box(document.querySelector(arguments[0]));
         const bar = box(document.querySelector('[data-overlay-bar]'));
         return control && bar ? [
           { x: control.x + control.width / 2, y: control.y + control.height / 2 },
           { x: bar.x + 4, y: bar.y + bar.height / 2 },
         ] : null;`,
        selector,
      ).then((at) => at ?? undefined),
    ),
  );
  // The user sees the bar, drawn dark over the light main window, before aiming at it.
  const barEdge: [number, number] = [Math.round(overlay.x + bar.x), Math.round(overlay.y + bar.y)];
  await display.untilDark('the bar on screen', barEdge, join(shots, 'overlay-clicks-probe.png'));
  return { x: Math.round(overlay.x + centre.x), y: Math.round(overlay.y + centre.y) };
}

/** One real click: the pointer jumps to the point and presses at once. */
const clickAt = ({ x, y }: Point) =>
  display.run('xdotool', ['mousemove', String(x), String(y), 'click', '1']);

const mainWindowPresses = () => inPage<number>(app, 'return window.__presses');

/** Rests the pointer on `point`, nudging it a pixel at a time, until a tooltip shows. */
function hoverUntilTooltip(point: Point): Promise<XWindow> {
  let nudge = 0;
  display.run('xdotool', ['mousemove', String(point.x), String(point.y)]);
  return waitFor('the tooltip', async () => {
    const [tooltip] = display.shownTooltips(pid);
    if (tooltip) return tooltip;
    display.run('xdotool', ['mousemove', String(point.x + (nudge++ % 2)), String(point.y)]);
    await sleep(400);
    return undefined;
  });
}

/**
 * The tooltips that show while the pointer rests on `point` and then wanders over the
 * button, each stop longer than GTK's hover delay however busy the machine.
 */
async function tooltipsWhileWandering(point: Point): Promise<XWindow[]> {
  const seen: XWindow[] = [];
  const watch = Math.round(1_500 * testTimeScale());
  for (const [dx, dy] of [
    [0, 0],
    [2, 0],
    [4, 1],
    [-3, 2],
    [-6, -1],
  ]) {
    display.run('xdotool', ['mousemove', String(point.x + dx), String(point.y + dy)]);
    for (const deadline = Date.now() + watch; Date.now() < deadline; await sleep(50))
      seen.push(...display.shownTooltips(pid));
  }
  return seen;
}

/** Waits until the overlay's status is `status` ("recording" or "paused"). */
const overlayStatus = (status: string) =>
  inOverlay(() =>
    waitFor(`the overlay ${status}`, () =>
      inPage<boolean>(
        app,
        'return !!document.querySelector(`[data-overlay="${arguments[0]}"]`)',
        status,
      ).then((reached) => reached || undefined),
    ),
  );

/** The button's tooltip once the pointer has been away and come back to `point`. */
async function freshTooltip(point: Point): Promise<XWindow> {
  parkPointer();
  await waitFor('the tooltip to go', () =>
    Promise.resolve(display.shownTooltips(pid).length === 0 ? true : undefined),
  );
  return hoverUntilTooltip(point);
}

describe.each([
  { desktop: 'without a compositor', compositor: false },
  { desktop: 'with a compositor', compositor: true },
])('$desktop', ({ compositor }) => {
  // On a composited screen the overlay's clear pixels are clear, not cut away.
  beforeAll(async () => {
    if (compositor) await display.startCompositor();
  });
  afterAll(async () => {
    await display.stopCompositor();
  });
  // A case that failed with its recording still running leaves no recording and no overlay
  // behind: each case starts from none, and fails, if it does, for itself alone.
  afterEach(async () => {
    if (!(await isRecording(app))) return;
    await inPage(
      app,
      `[...document.querySelectorAll('button')]
         .find((b) => b.getAttribute('aria-label') === 'Stop' || b.textContent.trim() === 'Stop')
         ?.click();`,
    );
    await recordingStopped(app);
  });
  const screenshot = (name: string) =>
    display.screenshot(join(shots, `overlay-clicks-${name}${compositor ? '-composited' : ''}.png`));

  it(
    'stops the recording at the first real click on Stop of a freshly shown overlay',
    async () => {
      const overlay = await recordWithFreshOverlay();
      const stop = await controlOnScreen(overlay, '[aria-label="Stop recording"]');
      screenshot('stop-before');
      const pressesBefore = await mainWindowPresses();

      clickAt(stop);
      await recordingStopped(app);
      await waitFor('the overlay to close', () =>
        Promise.resolve(
          display.windowsOf(pid).some((w) => w.mapped && w.width === 561) ? undefined : true,
        ),
      );
      screenshot('stop-after');
      expect(await mainWindowPresses()).toBe(pressesBefore);
    },
    Math.round(120_000 * testTimeScale()),
  );

  it(
    'shows the tooltip of a control the pointer comes to rest on, with no press',
    async () => {
      const overlay = await recordWithFreshOverlay();
      const pause = await controlOnScreen(overlay, '[aria-label="Pause"]');
      // The pointer comes over from where it waited, as a hand moves it, and stays.
      for (const part of [0.25, 0.5, 0.75, 1])
        display.run('xdotool', [
          'mousemove',
          String(Math.round(1400 + (pause.x - 1400) * part)),
          String(Math.round(860 + (pause.y - 860) * part)),
        ]);
      const tooltip = await waitFor('the tooltip', () =>
        Promise.resolve(display.shownTooltips(pid)[0]),
      );
      screenshot('pause-rested');
      expect(tooltip.width).toBeGreaterThan(0);

      clickAt(await controlOnScreen(overlay, '[aria-label="Stop recording"]'));
      await recordingStopped(app);
    },
    Math.round(120_000 * testTimeScale()),
  );

  it(
    'opens the transcript at the first real click on the chevron of a freshly shown overlay',
    async () => {
      const overlay = await recordWithFreshOverlay();
      const chevron = await controlOnScreen(overlay, '[aria-label="Show transcript"]');
      const pressesBefore = await mainWindowPresses();

      clickAt(chevron);
      await inOverlay(() =>
        waitFor('the transcript panel open', () =>
          inPage<boolean>(
            app,
            `return !!document.querySelector('[data-transcript-panel="open"]')`,
          ).then((open) => open || undefined),
        ),
      );
      expect(await mainWindowPresses()).toBe(pressesBefore);
      // Any tooltip that shows after the click names what the chevron now does.
      const afterOpen = await tooltipsWhileWandering(chevron);
      screenshot('chevron-after');
      const hideTip = await freshTooltip(chevron);
      expect(afterOpen.map((tip) => tip.width)).toEqual(afterOpen.map(() => hideTip.width));

      const stop = await controlOnScreen(overlay, '[aria-label="Stop recording"]');
      clickAt(stop);
      await recordingStopped(app);
    },
    Math.round(120_000 * testTimeScale()),
  );

  it(
    'names what the pause button now does in the tooltips that show after a real click on it',
    async () => {
      const overlay = await recordWithFreshOverlay();
      const button = await controlOnScreen(overlay, '[aria-label="Pause"]');

      // The pointer jumps onto Pause and presses at once: the page learns what is under the
      // pointer only after the press.
      clickAt(button);
      await overlayStatus('paused');
      const afterPause = await tooltipsWhileWandering(button);
      screenshot('pause-clicked');
      const resumeTip = await freshTooltip(button);
      screenshot('resume-hovered');

      // The pointer rests on Resume with its tooltip up, and presses.
      display.run('xdotool', ['click', '1']);
      await overlayStatus('recording');
      const afterResume = await tooltipsWhileWandering(button);
      const pauseTip = await freshTooltip(button);
      screenshot('pause-hovered');

      // GTK sizes each tooltip to its text: "Resume" is wider than "Pause".
      expect(resumeTip.width).toBeGreaterThan(pauseTip.width);
      expect(afterPause.map((tip) => tip.width)).toEqual(afterPause.map(() => resumeTip.width));
      expect(afterResume.map((tip) => tip.width)).toEqual(afterResume.map(() => pauseTip.width));

      clickAt(await controlOnScreen(overlay, '[aria-label="Stop recording"]'));
      await recordingStopped(app);
    },
    Math.round(180_000 * testTimeScale()),
  );
});
