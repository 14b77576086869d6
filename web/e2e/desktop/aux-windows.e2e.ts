// The small windows of the real app on a display with a window manager:
// where they go at scale 1 and 2, that they stay above a full-screen window,
// that the overlay lets clicks through and moves with a drag of its handle, that the
// main window comes back where it was hidden, and what the pages are told.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { onWindowShowing, screenshotDir as shots } from './support/page-script.ts';
import { PrivateDisplay, type XWindow } from './support/private-display.ts';

// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
mkdirSync(shots, { recursive: true });

describe.each([
  { scale: 1, width: 1440, height: 900 },
  { scale: 2, width: 2880, height: 1800 },
])('at scale $scale', ({ scale, width, height }) => {
  let display: PrivateDisplay;
  let app: DesktopApp;
  let pid: number;
  const known = new Set<number>();

  beforeAll(async () => {
    display = await PrivateDisplay.start(width, height);
    app = await DesktopApp.start({ DISPLAY: display.display, GDK_SCALE: String(scale) });
    pid = await waitFor('the app process', () => Promise.resolve(app.appPid()));
    for (const window of display.windowsOf(pid)) known.add(window.id);
    await app.session.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__ready = 0;
       window.__presses = [];
       document.addEventListener('mousedown', (e) => window.__presses.push([e.screenX, e.screenY]), true);
       window.__TOLVEK__.listen('notification-ui-ready', () => window.__ready++).then(() => {
         window.__TOLVEK__.ready();
         done(true);
       });`,
    );
  });

  afterAll(async () => {
    await app?.stop();
    await display?.stop();
  });

  // The window the last command put on screen.
  async function newWindow(what: string): Promise<XWindow> {
    const found = await waitFor(what, () => {
      const fresh = display.windowsOf(pid).filter((w) => !known.has(w.id) && w.mapped);
      return Promise.resolve(fresh[0]);
    });
    known.add(found.id);
    return found;
  }

  const readyCount = () => app.session.execute<number>('return window.__ready');

  // Puts the pointer on the overlay's bar, whose page (the current session window) marks
  // `window.__hovered` on its first mouse move: the bar takes the pointer once the page has
  // seen it come over and switched click-through off.
  async function pointAtTheBar(x: number, y: number) {
    await waitFor('the bar to take the pointer', async () => {
      display.run('xdotool', [
        'mousemove',
        String(x + 1),
        String(y),
        'mousemove',
        String(x),
        String(y),
      ]);
      return (await app.session.execute<boolean>('return window.__hovered')) || undefined;
    });
  }

  it('places the notification card, the popups and the overlay on the primary monitor', async () => {
    expect(await app.invoke('ensure_notification_window')).toEqual({ ok: true, value: null });
    await waitFor('the card page to report ready', async () =>
      (await readyCount()) === 1 ? true : undefined,
    );
    expect(await app.invoke('create_notification_window')).toEqual({ ok: true, value: null });
    const card = await newWindow('the notification window');
    await sleep(500);
    expect(await readyCount()).toBe(2); // its page's own report, then one for the showing

    expect(await app.invoke('create_popup_window')).toEqual({ ok: true, value: null });
    const popup = await newWindow('the popup');
    const autoRecord = { platform: 'google_meet', platformDisplayName: 'A&B=C é' };
    expect(await app.invoke('create_auto_record_popup', autoRecord)).toEqual({
      ok: true,
      value: null,
    });
    const autoPopup = await newWindow('the auto-record popup');
    // The popup closes itself after its countdown, which a busy machine can let run out
    // before the windows are gone through below: its address is read at once.
    const autoPopupPage = await onWindowShowing(app.session, '/auto-record-popup.html', () =>
      app.session.execute<string>('return location.pathname + location.search'),
    );
    expect(await app.invoke('create_overlay_window')).toEqual({ ok: true, value: null });
    expect(await app.invoke('show_overlay_window')).toEqual({ ok: true, value: null });
    const overlay = await newWindow('the overlay');

    for (const shown of [card, popup])
      expect(shown).toMatchObject({
        x: 1042 * scale,
        y: 20 * scale,
        width: 378 * scale,
        height: 80 * scale,
      });
    expect(autoPopup).toMatchObject({
      x: 1062 * scale,
      y: 20 * scale,
      width: 378 * scale,
      height: 80 * scale,
    });
    expect(overlay).toMatchObject({ y: 48 * scale, width: 561 * scale, height: 416 * scale });
    expect(Math.abs(overlay.x - 439.5 * scale)).toBeLessThanOrEqual(scale);

    const main = await app.session.windowHandle();
    const pages: string[] = [autoPopupPage];
    const widths: Record<string, number[]> = {};
    for (const handle of await app.session.windowHandles()) {
      // The auto-record popup closes itself after its countdown, maybe while it is asked.
      try {
        await app.session.switchTo(handle);
        const page = await app.session.execute<string>(
          'return location.pathname + location.search',
        );
        pages.push(page);
        // Each page is laid out as wide as its window: one CSS pixel to one logical unit.
        widths[page] = await waitFor(`${page} laid out at its window's width`, () =>
          app.session
            .execute<number[]>('return [innerWidth, outerWidth]')
            .then(([inner, outer]) => (inner === outer ? [inner, outer] : undefined)),
        );
      } catch {
        continue;
      }
    }
    expect(widths['/overlay.html']).toEqual([561, 561]);
    expect(widths['/popup.html']).toEqual([378, 378]);
    expect(pages).toContain(
      '/auto-record-popup.html?platform=google_meet&platformDisplayName=A%26B%3DC%20%C3%A9',
    );
    await app.session.switchTo(main);
  });

  it('shows the main window again where it was before it was hidden', async () => {
    const main = display.windowsOf(pid).find((w) => w.width > 1000 * scale && w.mapped)!;
    // Where the window and the manager's frame around it are, once nothing moves them.
    const settled = (what: string) =>
      waitFor(what, async () => {
        const at = () => {
          const { x, y, mapped } = display.window(main.id);
          const frame = display.window(display.topLevelOf(main.id));
          return { x, y, mapped, frameX: frame.x, frameY: frame.y };
        };
        const first = at();
        await sleep(300);
        return first.mapped && JSON.stringify(at()) === JSON.stringify(first) ? first : undefined;
      });
    const before = await settled('the main window in place');
    for (const round of [1, 2]) {
      expect(await app.invoke('hide_main_window')).toEqual({ ok: true, value: null });
      await waitFor('the main window hidden', () =>
        Promise.resolve(display.window(main.id).mapped ? undefined : true),
      );
      expect(await app.invoke('focus_main_window')).toEqual({ ok: true, value: null });
      expect({ round, ...(await settled('the main window shown again')) }).toEqual({
        round,
        ...before,
      });
    }
    display.screenshot(join(shots, `aux-windows-main-shown-again-scale-${scale}.png`));
  });

  it('keeps every small window above a full-screen main window', async () => {
    const main = display.windowsOf(pid).find((w) => w.width > 1000 * scale && w.mapped)!;
    expect(await app.invoke('plugin:window|set_fullscreen', { value: true })).toEqual({
      ok: true,
      value: null,
    });
    display.run('xdotool', ['windowactivate', '--sync', String(main.id)]);
    await waitFor('full screen', () =>
      Promise.resolve(display.window(main.id).width === width ? true : undefined),
    );
    await sleep(800);
    const stack = display.stacking();
    const below = stack.indexOf(display.topLevelOf(main.id));
    const small = display.windowsOf(pid).filter((w) => w.mapped && w.id !== main.id);
    // The auto-record popup's page closes it after its countdown.
    expect(small.length).toBeGreaterThanOrEqual(3);
    for (const window of small)
      expect(stack.indexOf(display.topLevelOf(window.id))).toBeGreaterThan(below);
    display.screenshot(join(shots, `aux-windows-scale-${scale}.png`));
  });

  it('sends the pointer to the pages while tracking is on and the overlay exists', async () => {
    await app.session.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__moves = [];
       window.__TOLVEK__.listen('cursor-move', (p) => window.__moves.push(p)).then(() => done(true));`,
    );
    expect(await app.invoke('start_cursor_tracking')).toEqual({ ok: true, value: null });
    display.run('xdotool', ['mousemove', String(600 * scale), String(400 * scale)]);
    await waitFor('the pointer at 600, 400', async () => {
      const moves = await app.session.execute<{ x: number; y: number }[]>('return window.__moves');
      return moves.some((m) => m.x === 600 && m.y === 400) ? true : undefined;
    });
    expect(await app.invoke('stop_cursor_tracking')).toEqual({ ok: true, value: null });
    // Moves sent just before the stop may still be on their way to the page on a busy
    // machine; once they are in, nothing more comes, not even where the pointer goes next.
    display.run('xdotool', ['mousemove', String(700 * scale), String(450 * scale)]);
    const count = () => app.session.execute<number>('return window.__moves.length');
    await waitFor('the moves to stop', async () => {
      const before = await count();
      await sleep(300);
      return (await count()) === before ? true : undefined;
    });
    const moves = await app.session.execute<{ x: number; y: number }[]>('return window.__moves');
    expect(moves.some((m) => m.x === 700 && m.y === 450)).toBe(false);
  });

  // Without a compositor the overlay is cut to what its page draws. Beside its bar clicks
  // reach the window below; the bar takes them even while the overlay ignores the pointer,
  // since the page takes the pointer back only once the host has told it the pointer came
  // over the bar, and a press that comes with the pointer is the user's on the bar.
  it('lets clicks through beside the overlay’s bar, and the bar takes them even while it ignores the pointer', async () => {
    const overlay = display
      .windowsOf(pid)
      .find((w) => w.mapped && w.width === 561 * scale && w.height === 416 * scale)!;
    await app.session.execute(
      `window.__TOLVEK__.emitTo('overlay', 'recording-state-update',
         { status: 'recording', duration: 3, segments: [] }); return true;`,
    );
    const [barX = 0, barY = 0, edgeX = 0] = await onWindowShowing(
      app.session,
      '/overlay.html',
      () =>
        waitFor('the bar drawn', () =>
          app.session
            .execute<number[] | null>(
              `const r = document.querySelector('[data-activity]')?.getBoundingClientRect();
               const bar = document.querySelector('[data-overlay-bar]')?.getBoundingClientRect();
               return r && bar ? [r.x + r.width / 2, r.y + r.height / 2, bar.x + 4] : null;`,
            )
            .then((at) => at ?? undefined),
        ),
    );
    const screenAt = (x: number, y: number): [number, number] => [
      Math.round(overlay.x + x * scale),
      Math.round(overlay.y + y * scale),
    ];
    const onBar = screenAt(barX, barY);
    const beside = screenAt(barX, barY + 120);
    // The page cuts its window to the bar within a moment of drawing it: dark on the screen.
    const edge = screenAt(edgeX, barY);
    await display.untilDark(
      'the bar on screen',
      edge,
      join(shots, `aux-windows-probe-${scale}.png`),
    );
    const click = ([x, y]: [number, number]) =>
      display.run('xdotool', ['mousemove', String(x), String(y), 'click', '1']);
    const presses = () => app.session.execute<number[][]>('return window.__presses');
    // Presses come in order: once the one beside the bar is in, an earlier one on the bar
    // would be too.
    const pressesOnceBesideIsIn = (count: number) =>
      waitFor(`press ${count} below the overlay`, async () => {
        const seen = await presses();
        return seen.length >= count ? seen : undefined;
      });

    for (const [round, ignore] of [true, false].entries()) {
      // The answer comes once the X server holds the overlay's new input shape.
      expect(await app.invoke('set_overlay_ignore_cursor', { ignore })).toEqual({
        ok: true,
        value: null,
      });
      click(onBar);
      click(beside);
      const seen = await pressesOnceBesideIsIn(round + 1);
      expect(seen, `ignoring: ${ignore}`).toHaveLength(round + 1);
      const [pressX = NaN, pressY = NaN] = seen[round] ?? [];
      // The page counts in whole logical units.
      expect(Math.abs(pressX - beside[0] / scale)).toBeLessThanOrEqual(1);
      expect(Math.abs(pressY - beside[1] / scale)).toBeLessThanOrEqual(1);
    }
  });

  it('moves the overlay by a drag of its handle, and it stays where it was dropped', async () => {
    // A fresh overlay, drawn once the main window answers its ready report with a state.
    await app.session.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__TOLVEK__.listen('overlay-ready', () =>
         window.__TOLVEK__.emitTo('overlay', 'recording-state-update',
           { status: 'recording', duration: 3, segments: [] }),
       ).then(() => done(true));`,
    );
    expect(await app.invoke('create_overlay_window')).toEqual({ ok: true, value: null });
    const before = await newWindow('the new overlay');
    const overlayNow = () => display.window(before.id);

    await onWindowShowing(app.session, '/overlay.html', async () => {
      const [handleX = 0, handleY = 0] = await waitFor('the drag handle', () =>
        app.session
          .execute<number[] | null>(
            `const r = document.querySelector('[aria-label="Drag to move"]')?.getBoundingClientRect();
             window.__hovered = false;
             document.addEventListener('mousemove', () => { window.__hovered = true; });
             return r ? [r.x + r.width / 2, r.y + r.height / 2] : null;`,
          )
          .then((at) => at ?? undefined),
      );
      const x = Math.round(before.x + handleX * scale);
      const y = Math.round(before.y + handleY * scale);
      await pointAtTheBar(x, y);

      display.run('xdotool', ['mousedown', '1']);
      for (let step = 1; step <= 10; step++) {
        display.run('xdotool', [
          'mousemove',
          String(x + 20 * step * scale),
          String(y + 10 * step * scale),
        ]);
        await sleep(30);
      }
      const [toX, toY] = [before.x + 200 * scale, before.y + 100 * scale];
      // The window moves in whole logical pixels: at scale 2 an odd start is one pixel off.
      const near = (at: { x: number; y: number }) =>
        Math.abs(at.x - toX) < scale && Math.abs(at.y - toY) < scale;
      await waitFor('the overlay to follow the pointer', () =>
        Promise.resolve(near(overlayNow()) ? true : undefined),
      );
      // Moving the pointer on after the release leaves the overlay where it is, even when
      // the pointer moves on at once, before the app has looked at the button.
      display.run('xdotool', ['mouseup', '1', 'mousemove', String(x), String(y)]);
      await sleep(1_000);
      const dropped = overlayNow();
      expect(near(dropped)).toBe(true);
      display.screenshot(join(shots, `aux-windows-overlay-dragged-scale-${scale}.png`));

      // The page reads its new place in the pointer's space: physical pixels from the
      // primary monitor's corner, which here is the desktop's.
      const placed = await app.session.executeAsync<unknown>(
        `const done = arguments[arguments.length - 1];
         Promise.all([
           window.__TOLVEK__.invoke('plugin:window|outer_position'),
           window.__TOLVEK__.invoke('plugin:window|scale_factor'),
         ]).then(done, (e) => done(String(e)));`,
      );
      expect(placed).toEqual([{ x: dropped.x, y: dropped.y }, scale]);
    });
  });

  // This display has a window manager and no compositor: clear pixels would show black.
  it('cuts the overlay to what its page draws without a compositor, and its first click acts', async () => {
    const overlay = display
      .windowsOf(pid)
      .find((w) => w.mapped && w.width === 561 * scale && w.height === 416 * scale)!;
    const picture = join(shots, `aux-windows-overlay-shaped-scale-${scale}.png`);
    const colours = (...points: [number, number][]) => display.colours(picture, ...points);
    const bright = (rgb: number[]) => rgb.every((c) => c > 150);
    // Screen points of a place in the page, in its logical units.
    const at = (x: number, y: number): [number, number] => [
      Math.round(overlay.x + x * scale),
      Math.round(overlay.y + y * scale),
    ];
    const corner = at(4, 4);
    const belowBar = at(280, 200);

    await onWindowShowing(app.session, '/overlay.html', async () => {
      const [toggleX = 0, toggleY = 0] = await app.session.execute<number[]>(
        `const r = document.querySelector('[aria-label="Show transcript"]').getBoundingClientRect();
           window.__hovered = false;
           return [r.x + r.width / 2, r.y + r.height / 2];`,
      );
      const toggle = at(toggleX, toggleY);
      // Around the bar the window shows what is behind it; the bar itself is drawn dark.
      await waitFor('the overlay cut to its bar', () => {
        const [atCorner = [], under = [], bar = []] = colours(corner, belowBar, [
          toggle[0] - 12 * scale,
          toggle[1],
        ]);
        return Promise.resolve(
          bright(atCorner) &&
            bright(under) &&
            under.some((c) => c < 255) &&
            bar.every((c) => c < 100)
            ? true
            : undefined,
        );
      });

      const [x, y] = toggle;
      await pointAtTheBar(x, y);
      display.run('xdotool', ['click', '1']);
      await waitFor('the transcript panel open after one click', () =>
        app.session
          .execute<boolean>('return !!document.querySelector(\'[data-transcript-panel="open"]\')')
          .then((open) => open || undefined),
      );
      // The open panel is drawn pure white where the window showed what was behind it
      // (the main window's light grey).
      await waitFor('the panel on screen', () => {
        const [atCorner = [], panel = []] = colours(corner, belowBar);
        return Promise.resolve(
          bright(atCorner) && panel.every((c) => c === 255) ? true : undefined,
        );
      });
    });
  });
});
