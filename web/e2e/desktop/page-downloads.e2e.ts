// A download the page starts (a link with a download attribute to a blob: or data: address)
// is saved by the host where the save dialog says, and nowhere when it is cancelled. The
// page answers the dialog (window.__TOLVEK_E2E__.saveDialogAnswer) except in the last test,
// which drives the real dialog with xdotool. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { pageScript, screenshotDir as shots } from './support/page-script.ts';
import { windowTitled } from './support/window-search.ts';

// Every byte value, so that a download read or written as text shows.
const BYTES = Array.from({ length: 512 }, (_, index) => (index * 7 + 3) % 256);

let app: DesktopApp | undefined;
let saved: string;
let downloads: string;
const page = pageScript(() => app!.session, 'desktop-download');

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  app = await DesktopApp.start();
  saved = join(app.home, 'saved');
  downloads = join(app.home, 'Downloads');
  mkdirSync(saved);
  mkdirSync(downloads);
}, 120_000);

afterAll(async () => {
  await app?.stop();
});

/** Sets what the save dialog answers (a path, null to cancel, undefined for the real dialog). */
const answerSaveDialog = (answer: string | null | undefined) =>
  page.inPage(
    `const hooks = { ...window.__TOLVEK_E2E__ };
     if (arguments[0] === 'real') delete hooks.saveDialogAnswer; else hooks.saveDialogAnswer = arguments[0];
     window.__TOLVEK_E2E__ = hooks;`,
    answer === undefined ? 'real' : answer,
  );

/** Clicks a link with a download attribute to the bytes, as a blob: or a data: address. */
const downloadFromPage = (name: string, kind: 'blob' | 'data') =>
  page.inPage(
    `const bytes = new Uint8Array(arguments[0]);
     const link = document.createElement('a');
     link.download = arguments[1];
     link.href = arguments[2] === 'blob'
       ? URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }))
       : 'data:application/octet-stream;base64,' + btoa(String.fromCharCode(...bytes));
     document.body.append(link);
     link.click();
     link.remove();`,
    BYTES,
    name,
    kind,
  );

const fileAt = (path: string) =>
  waitFor(`${path} to be written`, () =>
    Promise.resolve(
      existsSync(path) && readFileSync(path).length === BYTES.length
        ? readFileSync(path)
        : undefined,
    ),
  );

it('saves blob: and data: downloads where the save dialog says, byte for byte', async () => {
  for (const kind of ['blob', 'data'] as const) {
    const target = join(saved, `map-${kind}.png`);
    await answerSaveDialog(target);
    await downloadFromPage('weekly-sync-context-map.png', kind);
    expect([...(await fileAt(target))]).toEqual(BYTES);
  }
  // Nothing went to the web view's own default place.
  expect(readdirSync(downloads)).toEqual([]);
}, 60_000);

it('writes nothing when the save dialog is cancelled', async () => {
  await answerSaveDialog(null);
  await downloadFromPage('cancelled.png', 'blob');
  // A download made after it lands, so the cancelled one has been decided by then.
  const after = join(saved, 'after-cancel.png');
  await answerSaveDialog(after);
  await downloadFromPage('after.png', 'blob');
  await fileAt(after);
  expect(readdirSync(saved).sort()).toEqual(['after-cancel.png', 'map-blob.png', 'map-data.png']);
  expect(readdirSync(downloads)).toEqual([]);
}, 60_000);

it('opens the save dialog in Downloads, titled by the kind of file, with the name the link suggests', async () => {
  await answerSaveDialog(undefined);
  await downloadFromPage('Weekly Sync map.png', 'blob');
  const xdotool = (...args: string[]) =>
    execFileSync('xdotool', args, { encoding: 'utf8', timeout: 20_000 }).trim();
  const dialog = await windowTitled('^Save image$');
  // Without a window manager nothing gives the new window the keyboard: it is taken here.
  xdotool('windowfocus', '--sync', dialog);
  await new Promise((resolve) => setTimeout(resolve, 800));
  execFileSync('import', ['-window', 'root', join(shots, 'desktop-download-save-dialog.png')]);
  xdotool('key', 'Return');
  expect([...(await fileAt(join(downloads, 'Weekly Sync map.png')))]).toEqual(BYTES);
}, 60_000);
