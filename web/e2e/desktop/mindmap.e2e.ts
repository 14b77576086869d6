// A recording's mind map in the real app against the stand-in: the map fitted into its
// tab, the full-screen view with another kind picked, and the PNG download saved through
// the host where the save dialog says. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';

const suite = signedInApp(USER, { shotPrefix: 'desktop-mindmap' });
const { inPage, present, showing, click, openPastOnboarding, shot } = suite.page;

const nodesShown = (selector: string) =>
  inPage<number>(`return document.querySelectorAll(arguments[0]).length`, selector);

async function openFullScreen() {
  await click('EXPAND MIND MAP');
  await present('[data-mindmap-fullscreen] [data-mindmap-viewer] [data-node-id]');
}

/** Picks a kind of map in the full-screen view (the last pick stays for the recording). */
async function pickType(name: string) {
  await click('Select mind map type');
  await present('[aria-label="Choose mind map template"]');
  await inPage(
    `[...document.querySelectorAll('[aria-label="Choose mind map template"] button')]
       .find((button) => button.textContent.startsWith(arguments[0])).click();`,
    name,
  );
}

async function openMindMapTab() {
  await openPastOnboarding(`#/app/recordings/${PLANNING}`);
  await present('[role="tab"]');
  await click('Mind Map', 'tab');
  await present('[data-mindmap-viewer] [data-node-id]');
}

it('shows the mind map in its tab and in full screen with another kind picked', async () => {
  await openMindMapTab();
  expect(await nodesShown('[data-mindmap-viewer] [data-node-id]')).toBe(8);
  await inPage(`document.querySelector('[data-mindmap-tab]').scrollIntoView({ block: 'end' });`);
  await shot('compact');

  await openFullScreen();
  await shot('fullscreen-flow');
  await click('Select mind map type');
  await showing('Choose the best match for your needs.');
  await shot('type-picker');
  await click('Select mind map type');
  await pickType('Speaker map');
  await present('[data-mindmap-fullscreen] [data-node-id="ada_lindqvist_speaker"]');
  await shot('fullscreen-speaker');
  await click('Exit Full Screen');
  await waitFor('the compact view', () =>
    inPage<boolean>('return !document.querySelector("[data-mindmap-fullscreen]")').then(
      (ok) => ok || undefined,
    ),
  );
});

it(
  'saves the PNG download through the host where the save dialog says',
  { timeout: 300_000 },
  async () => {
    const target = join(suite.app.home, 'planning-map.png');
    await inPage(
      `window.__TOLVEK_E2E__ = { ...window.__TOLVEK_E2E__, saveDialogAnswer: arguments[0] };`,
      target,
    );
    await openMindMapTab();
    await openFullScreen();
    await pickType('Flow map');
    await click('Download mind map');
    await click('Download PNG', 'menuitem');
    await shot('png-exporting');
    await showing('PNG exported successfully', 180_000);
    // The toast comes when the page hands the picture over; the download is written after
    // it, so the file is read once it ends in the PNG's closing chunk.
    const png = await waitFor(
      'the saved picture, whole',
      () =>
        Promise.resolve(existsSync(target) ? readFileSync(target) : undefined).then((bytes) =>
          bytes && bytes.subarray(-8, -4).toString('latin1') === 'IEND' ? bytes : undefined,
        ),
      60_000,
    );
    await shot('png-saved');
    expect(png.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]))).toBe(true);
    // The flow map's canvas of 1,550 × 5,000, at the largest ratio up to 4 that the web
    // view's canvas allows (16,384 px a side).
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    expect(width).toBe(5_077);
    expect(height).toBeGreaterThan(16_300);
    expect(height).toBeLessThanOrEqual(16_384);
  },
);
