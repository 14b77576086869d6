// A native meeting recorded by itself, on a display with a window manager and
// workspaces: the meeting window (a Zoom meeting window, by its class and title) left on
// another workspace, then minimised, is still the meeting; closing it ends it. One
// recording, saved when the window closes.
import { spawn, type ChildProcess } from 'node:child_process';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import {
  isRecording,
  meetingSuite,
  recordingStopped,
  shots,
  startMeetingApp,
  uploadsAtStandin,
} from './support/meeting-desktop.ts';
import { PrivateDisplay } from './support/private-display.ts';
import { localRecordingsFolder, savedWavFiles } from './support/recording-app.ts';

// Longer than the meeting's grace time and a few polls.
const LONGER_THAN_AN_END_MS = 12_000;

let display: PrivateDisplay | undefined;
let meetingWindow: ChildProcess | undefined;
// Registered before the suite, so the display goes after the app.
beforeAll(async () => {
  display = await PrivateDisplay.start(1600, 1000);
});
afterAll(async () => {
  meetingWindow?.kill();
  await display?.stop();
});
const suite = meetingSuite();

const onDisplay = (): PrivateDisplay => {
  if (!display) throw new Error('the display is not running');
  return display;
};

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

it('keeps one recording of a native meeting moved to another workspace and minimised', async () => {
  const desk = onDisplay();
  const app = (suite.app = await startMeetingApp(
    suite.pulse,
    { 'tolvek-meeting-auto-record-enabled': 'true' },
    { DISPLAY: desk.display },
  ));
  // Zoom's meeting window as the window list sees it: class "zoom", title "Zoom Meeting".
  meetingWindow = spawn('xmessage', ['-name', 'zoom', '-title', 'Zoom Meeting', 'Weekly sync'], {
    env: { ...process.env, DISPLAY: desk.display },
    stdio: 'ignore',
  });
  const windowId = await waitFor('the meeting window', () =>
    Promise.resolve(desk.search(['--name', '^Zoom Meeting$'])[0]),
  );
  desk.run('xdotool', ['windowactivate', '--sync', windowId]);
  await waitFor('the recording', async () => ((await isRecording(app)) ? true : undefined), 30_000);
  desk.screenshot(join(shots, 'desktop-meeting-native-recording.png'));

  // The user goes to another workspace: the meeting window stays on the first.
  desk.run('xdotool', ['set_desktop', '1']);
  await pause(LONGER_THAN_AN_END_MS);
  expect(await isRecording(app)).toBe(true);
  desk.screenshot(join(shots, 'desktop-meeting-native-other-workspace.png'));

  // Back, and the meeting window minimised.
  desk.run('xdotool', ['set_desktop', '0']);
  desk.run('xdotool', ['windowminimize', '--sync', windowId]);
  await pause(LONGER_THAN_AN_END_MS);
  expect(await isRecording(app)).toBe(true);
  desk.screenshot(join(shots, 'desktop-meeting-native-minimised.png'));

  // The meeting window closes: the meeting ends and its one recording is saved.
  meetingWindow.kill();
  await recordingStopped(app);
  expect(await uploadsAtStandin(suite)).toHaveLength(1);
  expect(savedWavFiles(localRecordingsFolder(join(app.home, 'data')))).toHaveLength(1);
}, 300_000);
