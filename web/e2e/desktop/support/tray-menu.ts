// The tray menu as a desktop panel sees it: over DBusMenu on a session bus of the test's
// own, where the only tray is the app's.
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

export interface PrivateBus {
  child: ChildProcess;
  /** For DBUS_SESSION_BUS_ADDRESS. */
  address: string;
}

export function startBus(): Promise<PrivateBus> {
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

export function trayMenu(address: string) {
  async function gdbus(...args: string[]): Promise<string> {
    const { stdout } = await run('gdbus', [args[0], '--address', address, ...args.slice(1)]);
    return stdout;
  }

  // The object path of the tray's menu and the connection that serves it.
  async function find(): Promise<{ name: string; path: string } | undefined> {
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

  const callAt = (name: string, path: string, method: string, ...args: string[]) =>
    gdbus('call', '--dest', name, '--object-path', path, '--method', method, ...args);

  async function layout(): Promise<
    { menu: { name: string; path: string }; text: string } | undefined
  > {
    const menu = await find();
    if (!menu) return undefined;
    const text = await callAt(
      menu.name,
      menu.path,
      'com.canonical.dbusmenu.GetLayout',
      '--',
      '0',
      '-1',
      '[]',
    );
    return { menu, text };
  }

  return {
    /** The labels of the tray's rows; empty while no tray icon is registered. */
    async labels(): Promise<string[]> {
      const found = await layout();
      return found
        ? [...found.text.matchAll(/'label': <'([^']*)'>/g)].map((match) => match[1])
        : [];
    },
    /** The name the panel lists the tray icon under; undefined while none is registered. */
    async title(): Promise<string | undefined> {
      const menu = await find();
      if (!menu) return undefined;
      const text = await callAt(
        menu.name,
        menu.path.replace(/\/Menu$/, ''),
        'org.freedesktop.DBus.Properties.Get',
        'org.kde.StatusNotifierItem',
        'Title',
      );
      return /<'([^']*)'>/.exec(text)?.[1];
    },
    /** Clicks the row with that label, as the panel does when the user chooses it. */
    async click(label: string): Promise<void> {
      const found = await layout();
      const rows = found ? [...found.text.matchAll(/\((\d+), \{([^}]*)\}/g)] : [];
      const row = rows.find(([, , props]) => props.includes(`'label': <'${label}'>`));
      if (!found || !row) throw new Error(`no tray row "${label}"`);
      await gdbus(
        'call',
        '--dest',
        found.menu.name,
        '--object-path',
        found.menu.path,
        '--method',
        'com.canonical.dbusmenu.Event',
        '--',
        row[1],
        'clicked',
        '<0>',
        '0',
      ).catch(() => undefined); // the app may be gone before it answers
    },
  };
}
