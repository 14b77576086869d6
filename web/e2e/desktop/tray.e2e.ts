// The tray menu as a desktop panel sees it: over DBusMenu on the session bus.
// The app runs on a session bus of its own, so the only tray on it is the app's.
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { promisify } from 'node:util';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp } from './desktop-app.ts';

const run = promisify(execFile);

let bus: ChildProcess;
let address: string;
let app: DesktopApp;

function startBus(): Promise<{ child: ChildProcess; address: string }> {
  return new Promise((resolve, reject) => {
    const child = spawn(
      'dbus-daemon',
      ['--session', '--nofork', '--nopidfile', '--print-address=1'],
      {
        stdio: ['ignore', 'pipe', 'ignore'],
      },
    );
    let out = '';
    child.stdout?.on('data', (chunk: Buffer) => {
      out += chunk.toString();
      const line = out.split('\n')[0];
      if (out.includes('\n')) resolve({ child, address: line.trim() });
    });
    child.once('error', reject);
  });
}

async function gdbus(...args: string[]): Promise<string> {
  const { stdout } = await run('gdbus', [args[0], '--address', address, ...args.slice(1)]);
  return stdout;
}

// The object path of the tray's menu and the connection that serves it.
async function findTrayMenu(): Promise<{ name: string; path: string } | undefined> {
  const names = await gdbus(
    'call',
    '--dest',
    'org.freedesktop.DBus',
    '--object-path',
    '/org/freedesktop/DBus',
    '--method',
    'org.freedesktop.DBus.ListNames',
  );
  for (const name of names.match(/:1\.\d+/g) ?? []) {
    const nodes = await gdbus(
      'introspect',
      '--dest',
      name,
      '--object-path',
      '/org/ayatana/NotificationItem',
    ).catch(() => '');
    const item = /node (\S+) \{/.exec(nodes.split('\n').slice(1).join('\n'))?.[1];
    if (item) return { name, path: `/org/ayatana/NotificationItem/${item}/Menu` };
  }
  return undefined;
}

async function trayLabels(): Promise<string[]> {
  const menu = await findTrayMenu();
  if (!menu) return [];
  const layout = await gdbus(
    'call',
    '--dest',
    menu.name,
    '--object-path',
    menu.path,
    '--method',
    'com.canonical.dbusmenu.GetLayout',
    '--',
    '0',
    '-1',
    '[]',
  );
  return [...layout.matchAll(/'label': <'([^']*)'>/g)].map((match) => match[1]);
}

async function eventually(probe: () => Promise<boolean>, timeoutMs = 10_000): Promise<boolean> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await probe().catch(() => false)) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

beforeAll(async () => {
  ({ child: bus, address } = await startBus());
  app = await DesktopApp.start({ DBUS_SESSION_BUS_ADDRESS: address });
});

afterAll(async () => {
  await app?.stop();
  bus?.kill();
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
