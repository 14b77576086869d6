// The tray menu as a desktop panel sees it: over DBusMenu on the session bus.
// The app runs on a session bus of its own, so the only tray on it is the app's.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp, scaled } from './desktop-app.ts';
import { startBus, trayMenu, type PrivateBus } from './support/tray-menu.ts';

let bus: PrivateBus;
let app: DesktopApp;
let tray: ReturnType<typeof trayMenu>;
const trayLabels = () => tray.labels();

async function eventually(probe: () => Promise<boolean>, timeoutMs = 10_000): Promise<boolean> {
  const deadline = Date.now() + scaled(timeoutMs);
  while (Date.now() < deadline) {
    if (await probe().catch(() => false)) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

beforeAll(async () => {
  bus = await startBus();
  tray = trayMenu(bus.address);
  app = await DesktopApp.start({ DBUS_SESSION_BUS_ADDRESS: bus.address });
});

afterAll(async () => {
  await app?.stop();
  bus?.child.kill();
});

it('shows the tray rows and switches to "End Conversation" while recording', async () => {
  const rows = [
    'New Conversation',
    'Show Tolvek',
    'Launch at Login',
    'Check for Updates...',
    'Quit Tolvek',
  ];
  expect(await eventually(async () => (await trayLabels()).length > 0)).toBe(true);
  expect(await trayLabels()).toEqual(rows);
  expect(await tray.title()).toBe('Tolvek');

  expect(await app.invoke('set_recording_state', { isRecording: true })).toEqual({
    ok: true,
    value: null,
  });
  expect(await eventually(async () => (await trayLabels())[0] === 'End Conversation')).toBe(true);
  expect(await trayLabels()).toEqual(['End Conversation', ...rows.slice(1)]);

  expect(await app.invoke('set_recording_state', { isRecording: false })).toEqual({
    ok: true,
    value: null,
  });
  expect(await eventually(async () => (await trayLabels())[0] === 'New Conversation')).toBe(true);
});
