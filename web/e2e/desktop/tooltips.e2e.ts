// A button's tooltip in the real app, under real pointer events (GTK draws a page's title
// tooltips only for those, in windows of their own): clicking the button takes its tooltip
// away, and it stays away while the pointer rests or wanders on the button over the popover
// the click opened; it comes back once the pointer has left and returns. Screenshots of the
// whole screen go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
import { testTimeScale } from '../../../standin/src/time-scale.ts';
import { waitFor } from './desktop-app.ts';
import { screenshotDir as shots } from './support/page-script.ts';
import { signedInApp } from './support/signed-in-app.ts';
import {
  captureScreen,
  clickAt,
  displaySize,
  moveTo,
  shownTooltipCount,
  shownWindows,
} from './support/x-screen.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const FILTER = 'button[title="Filter"]';

const suite = signedInApp(USER);
const { inPage, until, present, openPastOnboarding } = suite.page;

interface Point {
  x: number;
  y: number;
}

/** Where a point of the page is on the screen: the pointer is put there and the page asked. */
async function pageOrigin(pid: number): Promise<Point> {
  const window = shownWindows(pid).sort((a, b) => b.width * b.height - a.width * a.height)[0];
  const screen = { x: window.x + window.width / 2, y: window.y + window.height / 2 };
  await inPage(`document.addEventListener('mousemove', (event) => {
     window.__pointerAt = { x: event.clientX, y: event.clientY };
   });`);
  moveTo(screen.x - 1, screen.y);
  moveTo(screen.x, screen.y);
  const inside = await waitFor('the page to see the pointer', () =>
    inPage<Point | null>('return window.__pointerAt ?? null').then((at) => at ?? undefined),
  );
  return { x: screen.x - inside.x, y: screen.y - inside.y };
}

/** Rests the pointer on `point`, nudging it a pixel at a time, until a tooltip shows. */
function hoverUntilTooltip(pid: number, point: Point): Promise<true> {
  let nudge = 0;
  return waitFor('the tooltip', async () => {
    if (shownTooltipCount(pid) > 0) return true;
    moveTo(point.x + (nudge++ % 2), point.y);
    await sleep(400);
    return undefined;
  });
}

/** Whether a tooltip of `pid` shows at any moment during the next `ms`. */
async function tooltipShowsWithin(pid: number, ms: number): Promise<boolean> {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (shownTooltipCount(pid) > 0) return true;
    await sleep(50);
  }
  return false;
}

it('takes a button’s tooltip away when it is clicked, until the pointer leaves the button', async () => {
  mkdirSync(shots, { recursive: true });
  await openPastOnboarding('#/app');
  await present(FILTER);
  const pid = await waitFor('the app process', () => Promise.resolve(suite.app.appPid()));
  const origin = await pageOrigin(pid);
  const box = await inPage<{ x: number; y: number; width: number; height: number }>(
    `const { x, y, width, height } = document.querySelector(arguments[0]).getBoundingClientRect();
     return { x, y, width, height };`,
    FILTER,
  );
  const button = { x: origin.x + box.x + box.width / 2, y: origin.y + box.y + box.height / 2 };
  const expanded = (value: boolean) =>
    until(
      `the filter popover ${value ? 'open' : 'closed'}`,
      `return document.querySelector(arguments[0]).getAttribute('aria-expanded') === arguments[1]`,
      FILTER,
      String(value),
    );

  await hoverUntilTooltip(pid, button);
  captureScreen(join(shots, 'desktop-tooltips-hovered.png'));

  clickAt(button.x, button.y);
  await expanded(true);
  await waitFor('the tooltip to go', () =>
    Promise.resolve(shownTooltipCount(pid) === 0 ? true : undefined),
  );
  // Longer than GTK's hover delay after each move, however busy the machine.
  const watch = Math.round(1_500 * testTimeScale());
  expect(await tooltipShowsWithin(pid, watch)).toBe(false);
  for (const [dx, dy] of [
    [2, 0],
    [4, 1],
    [-3, 2],
    [-6, -1],
  ]) {
    moveTo(button.x + dx, button.y + dy);
    expect(await tooltipShowsWithin(pid, watch), `pointer moved by ${dx},${dy}`).toBe(false);
  }
  captureScreen(join(shots, 'desktop-tooltips-clicked.png'));

  // Closing the popover is a click on the button too; once the pointer has been away, the
  // button's tooltip shows again.
  clickAt(button.x, button.y);
  await expanded(false);
  const screen = displaySize();
  moveTo(screen.width - 2, screen.height - 2);
  await sleep(300);
  await hoverUntilTooltip(pid, button);
}, 180_000);
