// A display of a chosen size with a window manager, for tests that look at
// where windows go and what is stacked above what; plus the X tools to look.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';

export interface XWindow {
  id: number;
  x: number;
  y: number;
  width: number;
  height: number;
  mapped: boolean;
}

async function stop(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  await exited;
}

export class PrivateDisplay {
  readonly display: string;
  private readonly server: ChildProcess;
  private readonly windowManager: ChildProcess;

  private constructor(display: string, server: ChildProcess, windowManager: ChildProcess) {
    this.display = display;
    this.server = server;
    this.windowManager = windowManager;
  }

  static async start(width: number, height: number): Promise<PrivateDisplay> {
    const server = spawn(
      'Xvfb',
      ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] },
    );
    const number = await new Promise<string>((resolve, reject) => {
      let text = '';
      server.stdio[3]!.on('data', (chunk: Buffer) => {
        text += chunk.toString();
        if (text.includes('\n')) resolve(text.trim());
      });
      server.once('exit', () => reject(new Error('Xvfb did not start')));
    });
    const display = `:${number}`;
    const windowManager = spawn('openbox', [], {
      env: { ...process.env, DISPLAY: display },
      stdio: 'ignore',
    });
    const desktop = new PrivateDisplay(display, server, windowManager);
    // The window manager is up once it owns the screen's selection.
    for (
      let i = 0;
      i < 50 && !desktop.run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).includes('window id');
      i++
    )
      await sleep(100);
    return desktop;
  }

  run(tool: string, args: string[]): string {
    try {
      return execFileSync(tool, args, {
        env: { ...process.env, DISPLAY: this.display },
        encoding: 'utf8',
      });
    } catch {
      return '';
    }
  }

  /** The process's top-level windows, on screen or not. */
  windowsOf(pid: number): XWindow[] {
    const ids = this.run('xdotool', ['search', '--pid', String(pid)])
      .split('\n')
      .filter(Boolean);
    return ids.map((id) => this.window(Number(id)));
  }

  window(id: number): XWindow {
    const info = this.run('xwininfo', ['-id', String(id)]);
    const field = (name: string) =>
      Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)?.[1] ?? NaN);
    return {
      id,
      x: field('Absolute upper-left X'),
      y: field('Absolute upper-left Y'),
      width: field('Width'),
      height: field('Height'),
      mapped: info.includes('Map State: IsViewable'),
    };
  }

  /** The screen's top-level windows (frames of managed ones), bottom to top. */
  stacking(): number[] {
    // xwininfo lists the root's children top to bottom.
    const lines = this.run('xwininfo', ['-root', '-children']).split('\n');
    const ids = lines
      .map((line) => /^\s+(0x[0-9a-f]+)/.exec(line)?.[1])
      .filter((id): id is string => !!id);
    return ids.map((id) => Number(id)).reverse();
  }

  /** The root child that holds the window: the window itself, or the manager's frame around it. */
  topLevelOf(id: number): number {
    let current = id;
    for (;;) {
      const tree = this.run('xwininfo', ['-tree', '-id', String(current)]);
      const parent = /Parent window id: (0x[0-9a-f]+)(.*)/.exec(tree);
      if (!parent || (parent[2] ?? '').includes('(the root window)')) return current;
      current = Number(parent[1]);
    }
  }

  screenshot(path: string): void {
    this.run('import', ['-window', 'root', path]);
  }

  async stop(): Promise<void> {
    await stop(this.windowManager);
    await stop(this.server);
  }
}
