// The recording overlay in Chromium, in a window of its native size, with a fake host.
// Screenshots (on a grey backdrop, since the window is transparent) go to
// TOLVEK_SCREENSHOT_DIR for a person to look at.
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { launchChromium } from './browser.ts';
import { installFakeHost } from './fake-host.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());

const captions = [
  {
    id: '1',
    source: 'input',
    speaker: null,
    text: 'Thanks for joining. Shall we go through the launch plan?',
  },
  {
    id: '2',
    source: 'output',
    speaker: null,
    text: 'Yes. The beta opens on Monday and we still need the release notes.',
  },
  {
    id: '3',
    source: 'input',
    speaker: null,
    text: 'I will draft them tonight and share them in the channel.',
  },
  {
    id: '4',
    source: 'output',
    speaker: 'Dana',
    text: 'Great, I will review them first thing tomorrow.',
  },
];

async function overlayPage() {
  const page = await browser.newPage({ viewport: { width: 561, height: 416 } });
  const host = await installFakeHost(page, {
    windowLabel: 'overlay',
    handlers: {
      set_overlay_ignore_cursor: () => null,
      show_overlay_window: () => null,
      close_overlay_window: () => null,
      start_cursor_tracking: () => null,
      stop_cursor_tracking: () => null,
      focus_main_window: () => null,
      'plugin:window|outer_position': () => ({ x: 0, y: 0 }),
      'plugin:window|scale_factor': () => 1,
      'plugin:window|start_dragging': () => null,
    },
  });
  await page.goto(`${app}/overlay.html`);
  return { page, host };
}

const shoot = screenshotTaker({ backdrop: '#8a8f98' });

describe('the recording overlay', () => {
  it('appears at the first state, centred at the top, and shows the live transcript', async () => {
    const { page, host } = await overlayPage();
    await expect.poll(() => host.sent.map((s) => s.event)).toEqual(['overlay-ready']);
    expect(await page.locator('[data-overlay-bar]').count()).toBe(0);

    await host.emit('recording-state-update', { status: 'recording', duration: 3, segments: [] });
    await expect
      .poll(() => host.sent.map((s) => s.event))
      .toEqual(['overlay-ready', 'overlay-shown']);
    const bar = await page.locator('[data-overlay-bar]').boundingBox();
    expect(bar?.height).toBe(32);
    expect(Math.abs((bar?.x ?? 0) + (bar?.width ?? 0) / 2 - 561 / 2)).toBeLessThan(1);
    await shoot(page, 'overlay-bar');

    await page.getByRole('button', { name: 'Show transcript' }).click();
    await shoot(page, 'overlay-transcript-empty');
    await host.emit('recording-state-update', {
      status: 'paused',
      duration: 9,
      segments: captions,
    });
    await page.getByText('Dana').waitFor();
    await shoot(page, 'overlay-transcript-paused');

    await page.getByRole('button', { name: 'Resume' }).click();
    await page.getByRole('button', { name: 'Stop recording' }).click();
    await expect.poll(() => host.invoked.map((c) => c.cmd)).toContain('close_overlay_window');
    expect(host.sent.slice(2).map((s) => s.event)).toEqual([
      'overlay-resume-recording',
      'overlay-stop-recording',
    ]);
    await page.close();
  });

  it('keeps following captions that arrive while it is still scrolling down to the last', async () => {
    const { page, host } = await overlayPage();
    await host.emit('recording-state-update', { status: 'recording', duration: 1, segments: [] });
    await page.getByRole('button', { name: 'Show transcript' }).click();
    const many = Array.from({ length: 30 }, (_, index) => ({
      ...captions[index % captions.length],
      id: `live-${index}`,
    }));
    // Faster than one smooth scroll takes, as two speakers' captions come in a meeting.
    for (let count = 1; count <= many.length; count++) {
      await host.emit('recording-state-update', {
        status: 'recording',
        duration: count,
        segments: many.slice(0, count),
      });
      await page.waitForTimeout(60);
    }
    const body = page.locator('[data-transcript-panel] .overflow-y-auto');
    await expect
      .poll(() =>
        body.evaluate((element) => element.scrollHeight - element.scrollTop - element.clientHeight),
      )
      .toBeLessThanOrEqual(1);
    expect(await page.getByRole('button', { name: 'Scroll to bottom' }).count()).toBe(0);

    // The reader scrolls up: the next caption leaves the view where it is until asked back down.
    await body.hover();
    await page.mouse.wheel(0, -200);
    const toBottom = page.getByRole('button', { name: 'Scroll to bottom' });
    await toBottom.waitFor();
    const readingAt = await body.evaluate((element) => element.scrollTop);
    await host.emit('recording-state-update', {
      status: 'recording',
      duration: 31,
      segments: [...many, { ...captions[0], id: 'live-30' }],
    });
    await expect.poll(() => page.locator('[data-caption]').count()).toBe(31);
    expect(await body.evaluate((element) => element.scrollTop)).toBe(readingAt);
    await toBottom.click();
    await expect
      .poll(() =>
        body.evaluate((element) => element.scrollHeight - element.scrollTop - element.clientHeight),
      )
      .toBeLessThanOrEqual(1);
    await page.close();
  });
});
