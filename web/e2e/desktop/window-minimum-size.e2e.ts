// The main window at its smallest, under a window manager that decorates it: the page keeps
// the whole size the interface is laid out for, whatever frame and menu bar surround it.
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { screenshotDir } from './support/page-script.ts';
import { PrivateDisplay } from './support/private-display.ts';

let display: PrivateDisplay | undefined;
let app: DesktopApp | undefined;
beforeAll(async () => {
  display = await PrivateDisplay.start(1600, 1100);
});
afterAll(async () => {
  await app?.stop();
  await display?.stop();
});

it('gives the page at least 1186 × 800 at the smallest size the window manager allows', async () => {
  const screen = display!;
  const running = (app = await DesktopApp.start({ DISPLAY: screen.display }));
  const pid = await waitFor('the app process', () => Promise.resolve(running.appPid()));
  const main = await waitFor('the main window', () =>
    Promise.resolve(screen.windowsOf(pid).find((w) => w.mapped && w.width >= 1000)),
  );
  const page = () =>
    running.session.execute<{ width: number; height: number }>(
      'return { width: innerWidth, height: innerHeight }',
    );
  const resize = (width: number, height: number) =>
    screen.run('xdotool', ['windowsize', String(main.id), String(width), String(height)]);

  resize(1400, 1000);
  await waitFor('a larger page', async () => ((await page()).width > 1300 ? true : undefined));
  // As a user drags the frame's corner far in: the manager stops at the window's minimum.
  resize(300, 200);
  const smallest = await waitFor('the page at the smallest size', async () => {
    const size = await page();
    return size.width < 1300 ? size : undefined;
  });
  screen.screenshot(join(screenshotDir, 'desktop-main-window-smallest.png'));
  expect(smallest).toEqual({ width: 1186, height: 800 });
}, 120_000);
