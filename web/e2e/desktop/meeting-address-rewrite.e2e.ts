// A meeting tab recorded by itself, on a display with a window manager: once joined, the
// page changes its address in the same room (Meet's `replaceState` to `?authuser=0`, Zoom's
// web client going on from `/wc/join/<id>` to `/wc/<id>/start`). That happening while Tolvek
// is in front, and the browser coming back to the front after it, is still the one meeting:
// one recording, saved when the tab closes.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { ChromiumBrowser } from './support/chromium-browser.ts';
import {
  inPage,
  isRecording,
  MEET_ADDRESS,
  meetingSuite,
  shots,
  recordingStopped,
  startMeetingApp,
  uploadsAtStandin,
  uploadsSoFar,
} from './support/meeting-desktop.ts';
import { onWindowShowing } from './support/page-script.ts';
import { PrivateDisplay } from './support/private-display.ts';
import { localRecordingsFolder, readWav, savedWavFiles } from './support/recording-app.ts';

// Longer than the meeting's grace time with the browser's delayed session write.
const LONGER_THAN_AN_END_MS = 15_000;

let display: PrivateDisplay | undefined;
// Registered before the suite, so the display goes after the app and the browser.
beforeAll(async () => {
  display = await PrivateDisplay.start(1600, 1000);
});
afterAll(async () => {
  await display?.stop();
});
const suite = meetingSuite();

const onDisplay = (): PrivateDisplay => {
  if (!display) throw new Error('the display is not running');
  return display;
};

/** The process that owns the focused window. */
function activePid(): number {
  return Number(onDisplay().run('xdotool', ['getactivewindow', 'getwindowpid']).trim());
}

/** Focuses a shown window of the process whose command is `command`. */
function activateWindowOf(command: string): void {
  const pids = spawnSync('pgrep', ['-x', command], { encoding: 'utf8' }).stdout.split('\n');
  for (const pid of pids.filter(Boolean)) {
    const shown = onDisplay()
      .windowsOf(Number(pid))
      .find((w) => w.mapped && w.width > 200);
    if (!shown) continue;
    onDisplay().run('xdotool', ['windowactivate', '--sync', String(shown.id)]);
    return;
  }
  throw new Error(`no shown window of ${command}`);
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

afterEach(async () => {
  await suite.browser?.close();
  suite.browser = undefined;
  await suite.app.stop();
});

interface AddressChange {
  name: string;
  address: string;
  host: string;
  /** Run in the meeting's tab, as the page itself does once joined. */
  script: string;
  changed: string;
  shots: string;
}

const ZOOM_JOIN = 'https://zoom.us/wc/join/123456789';
const changes: AddressChange[] = [
  {
    name: 'a Meet tab whose page rewrites its address',
    address: MEET_ADDRESS,
    host: 'meet.google.com',
    script: `history.replaceState(null, '', location.pathname + '?authuser=0')`,
    changed: `${MEET_ADDRESS}?authuser=0`,
    shots: 'desktop-meeting-rewrite',
  },
  {
    name: 'a Zoom web tab whose path changes as it joins',
    address: ZOOM_JOIN,
    host: 'zoom.us',
    // A new page at the new path, after the evaluation has answered.
    script: `setTimeout(() => location.assign('/wc/123456789/start'), 0)`,
    changed: 'https://zoom.us/wc/123456789/start',
    shots: 'desktop-meeting-zoom-path',
  },
];

it.each(changes)(
  'keeps one recording of $name while Tolvek is in front',
  async (change) => {
    const uploadsBefore = (await uploadsSoFar(suite)).length;
    const env = { DISPLAY: onDisplay().display };
    const app = (suite.app = await startMeetingApp(
      suite.pulse,
      { 'tolvek-meeting-auto-record-enabled': 'true' },
      env,
    ));
    const browser = (suite.browser = await ChromiumBrowser.open(change.address, change.host, {
      ...process.env,
      ...env,
    }));
    await waitFor(
      'the recording',
      async () => ((await isRecording(app)) ? true : undefined),
      30_000,
    );
    const started = Date.now();
    const pid = await waitFor('the app process', () => Promise.resolve(app.appPid()));

    // "Open Tolvek" brings Tolvek to the front; there the page changes its address.
    await onWindowShowing(app.session, '/auto-record-popup.html', () =>
      inPage(
        app,
        `[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Open Tolvek').click();`,
      ),
    );
    await waitFor('Tolvek in front', () => Promise.resolve(activePid() === pid || undefined));
    await browser.runInTab(change.address, change.script);
    await waitFor(`the tab at ${change.changed}`, async () =>
      (await browser.pages()).some((page) => page.url === change.changed) ? true : undefined,
    );
    await pause(LONGER_THAN_AN_END_MS);
    expect(activePid()).toBe(pid);
    expect(await isRecording(app)).toBe(true);
    onDisplay().screenshot(join(shots, `${change.shots}-tolvek-in-front.png`));

    // The browser back in front: the same meeting, not a new one.
    activateWindowOf('chromium');
    await pause(LONGER_THAN_AN_END_MS / 2);
    expect(await isRecording(app)).toBe(true);
    onDisplay().screenshot(join(shots, `${change.shots}-browser-in-front.png`));

    await browser.closeTab(change.changed);
    const closed = Date.now();
    await recordingStopped(app);
    expect(await uploadsAtStandin(suite, uploadsBefore)).toHaveLength(uploadsBefore + 1);
    const folder = localRecordingsFolder(join(app.home, 'data'));
    const saved = savedWavFiles(folder);
    expect(saved).toHaveLength(1);
    // One whole recording, from the start of the meeting to its end.
    const wav = readWav(readFileSync(join(folder, saved[0])));
    expect(wav.seconds).toBeGreaterThan((closed - started) / 1000);
  },
  300_000,
);
