// The notification card and the auto-record popup in Chromium, in windows of their
// native size, with a fake host. Screenshots (on a grey backdrop, since the windows are
// transparent) go to TOLVEK_SCREENSHOT_DIR for a person to look at.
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

const windowCommands = {
  close_notification_window: () => null,
  close_auto_record_popup: () => null,
  focus_main_window: () => null,
};

async function cardPage(path: string, windowLabel: string) {
  const page = await browser.newPage({ viewport: { width: 378, height: 80 } });
  const host = await installFakeHost(page, { windowLabel, handlers: windowCommands });
  await page.goto(`${app}${path}`);
  return { page, host };
}

const shoot = screenshotTaker({ backdrop: '#8a8f98' });

describe('the notification card', () => {
  it('fills its window, shows the request and answers Record', async () => {
    const { page, host } = await cardPage('/notification.html', 'notification');
    await expect
      .poll(() => host.sent.map((s) => `${s.target}:${s.event}`))
      .toEqual(['main:notification-ui-ready']);
    await host.emit('notification-show', {
      title: 'Meeting detected',
      message: 'Quarterly planning with the design team',
      actionLabel: 'Start recording',
      appName: 'Quarterly planning with the design team',
      bundleId: 'google_meet',
    });
    await page.getByText('Google Meet').waitFor();
    const card = await page.locator('[data-card]').boundingBox();
    expect(card).toMatchObject({ x: 4, y: 4, width: 370 });
    expect(card?.height).toBeLessThanOrEqual(72);
    await shoot(page, 'meeting-card');

    await page.locator('[data-card]').hover();
    await page.getByRole('button', { name: 'Dismiss' }).waitFor({ state: 'visible' });
    await shoot(page, 'meeting-card-hover');

    await page.getByRole('button', { name: 'Start recording' }).click();
    await expect.poll(() => host.invoked.map((c) => c.cmd)).toContain('close_notification_window');
    expect(host.sent.at(-1)).toEqual({
      target: 'main',
      event: 'notification-start-recording',
      payload: { appName: 'Quarterly planning with the design team', bundleId: 'google_meet' },
    });
    await page.close();
  });

  it('a real pointer swipe of 140 px dismisses the card', async () => {
    const { page, host } = await cardPage('/notification.html', 'notification');
    await expect.poll(() => host.sent.length).toBe(1);
    await host.emit('notification-show', {
      title: 'Meeting detected',
      message: 'Standup',
      actionLabel: 'Start recording',
      appName: 'Standup',
      bundleId: 'zoom',
    });
    await page.getByText('Zoom').waitFor();
    await page.mouse.move(60, 40);
    await page.mouse.down();
    await page.mouse.move(130, 40, { steps: 5 });
    await page.mouse.move(200, 40, { steps: 5 });
    await page.mouse.up();
    await expect.poll(() => host.sent.at(-1)?.event).toBe('notification-dismissed');
    await page.close();
  });
});

describe('the auto-record popup', () => {
  it('names the platform from its query and closes itself after 5 s', async () => {
    const { page, host } = await cardPage(
      '/auto-record-popup.html?platform=teams&platformDisplayName=Microsoft%20Teams',
      'auto_record_popup',
    );
    await page.getByText('Microsoft Teams').waitFor();
    await shoot(page, 'auto-record-popup');
    await expect
      .poll(() => host.invoked.map((c) => c.cmd), { timeout: 8_000 })
      .toEqual(['close_auto_record_popup']);
    expect(host.sent).toEqual([]);
    await page.close();
  });
});
