// Quitting from the tray while a recording runs and its upload hangs: the recording is
// stopped and saved, the app ends with code 0 without waiting for the transfer, and the
// next start sends what was cut short. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { startPrivatePulse, type PrivatePulse } from './support/private-pulse.ts';
import { localRecordingsFolder, savedWavFiles } from './support/recording-app.ts';
import { signedInApp } from './support/signed-in-app.ts';
import { startBus, trayMenu, type PrivateBus } from './support/tray-menu.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

let pulse: PrivatePulse;
let bus: PrivateBus;
let scratch: string;
beforeAll(async () => {
  pulse = await startPrivatePulse(440);
  bus = await startBus();
  scratch = mkdtempSync(join(tmpdir(), 'tolvek-e2e-quit-'));
});
afterAll(async () => {
  await pulse?.stop();
  bus?.child.kill();
  rmSync(scratch, { recursive: true, force: true });
});

const suite = signedInApp(USER, { shotPrefix: 'desktop-quit', startApp: false });
const { clickButton, openPastOnboarding, present, shot, until } = suite.page;

const recordings = () => savedWavFiles(localRecordingsFolder(join(suite.app.home, 'data')));

/** The app, run through a script that writes its exit code where the test reads it. */
function appReportingItsExit(folder: string): { binary: string; exitFile: string } {
  const binary = join(folder, 'tolvek-reporting-exit');
  const exitFile = join(folder, 'exit-code');
  writeFileSync(binary, `#!/bin/sh\n"$TOLVEK_APP_UNDER_TEST" "$@"\necho $? > "${exitFile}"\n`);
  chmodSync(binary, 0o755);
  return { binary, exitFile };
}

it('saves the recording, ends with 0 despite a hung upload and sends it at the next start', async () => {
  const { binary, exitFile } = appReportingItsExit(scratch);
  suite.app = await DesktopApp.start(
    {
      TOLVEK_DEV_SERVER: '1',
      TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
      PULSE_SERVER: pulse.address,
      DBUS_SESSION_BUS_ADDRESS: bus.address,
      TOLVEK_APP_UNDER_TEST: process.env.TOLVEK_BINARY ?? '',
    },
    undefined,
    undefined,
    binary,
  );
  // Every upload to storage hangs until the fault is cleared.
  await suite.standin.control.fault({ method: 'PUT', path: '/storage/*', stall: true });

  await openPastOnboarding('#/app');
  await until(
    'the Start Recording button',
    `return [...document.querySelectorAll('button')].some(
      (b) => b.textContent.trim() === 'Start Recording' && !b.disabled)`,
  );
  await clickButton('Start Recording');
  await present('[aria-label="Stop"]');
  await sleep(3_000);
  await shot('recording');

  await trayMenu(bus.address).click('Quit Tolvek');
  const code = await waitFor(
    'the app to end',
    () => readFile(exitFile, 'utf8').then((text) => text.trim() || undefined),
    60_000,
  );
  expect(code).toBe('0');
  expect(recordings()).toHaveLength(1);
  const [file] = recordings();
  const key = `${USER.uid}/recordings/${file}`;
  expect(
    await suite.standin.control.requests({ method: 'PUT', path: `/storage/${key}` }),
  ).not.toContainEqual(expect.objectContaining({ status: 200 }));

  await suite.standin.control.clearFaults();
  suite.app = await suite.app.restart();
  await waitFor(
    'the upload cut short by the quit, sent again',
    async () =>
      (await suite.standin.control.requests({ method: 'PUT', path: `/storage/${key}` })).some(
        (request) => request.status === 200,
      ) || undefined,
    90_000,
  );
  expect(recordings()).toHaveLength(1);
  await openPastOnboarding('#/app');
  await shot('after-restart');
}, 300_000);
