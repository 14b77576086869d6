// A display of a chosen size with a window manager, for tests that look at
// where windows go and what is stacked above what; plus the X tools to look.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { waitFor } from '../desktop-app.ts';
import { searchWindows } from './window-search.ts';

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
  private compositor: ChildProcess | undefined;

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

  /**
   * Starts a compositing manager, as most desktops have: windows then show their clear
   * pixels as clear. Resolves once it has claimed the screen (its window is there).
   */
  async startCompositor(): Promise<void> {
    this.compositor = spawn('xcompmgr', [], {
      env: { ...process.env, DISPLAY: this.display },
      stdio: 'ignore',
    });
    await waitFor('the compositor', () =>
      Promise.resolve(this.search(['--name', '^xcompmgr$']).length > 0 ? true : undefined),
    );
  }

  async stopCompositor(): Promise<void> {
    if (this.compositor) await stop(this.compositor);
    this.compositor = undefined;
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
    return this.search(['--pid', String(pid)]).map((id) => this.window(Number(id)));
  }

  /** xdotool's search on this display (see window-search.ts). */
  search(args: string[]): string[] {
    return searchWindows(args, { ...process.env, DISPLAY: this.display });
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

  /** Red, green and blue (0 to 255) of screen points, from one picture of the screen at `path`. */
  colours(path: string, ...points: [number, number][]): number[][] {
    this.screenshot(path);
    return points.map(([x, y]) =>
      this.run('convert', [
        path,
        '-crop',
        `1x1+${x}+${y}`,
        '-format',
        '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]',
        'info:',
      ])
        .split(',')
        .map(Number),
    );
  }

  /** Waits until the screen is dark at `point`, as a dark control drawn over light windows is. */
  untilDark(what: string, point: [number, number], picture: string): Promise<true> {
    return waitFor(what, () => {
      const [colour = []] = this.colours(picture, point);
      return Promise.resolve(
        colour.length === 3 && colour.every((c) => c < 100) ? true : undefined,
      );
    });
  }

  /** The process's tooltips on screen (GTK draws each in a window of its own). */
  shownTooltips(pid: number): XWindow[] {
    return this.windowsOf(pid).filter(
      (window) =>
        window.mapped &&
        this.run('xprop', ['-id', String(window.id), '_NET_WM_WINDOW_TYPE']).includes(
          '_NET_WM_WINDOW_TYPE_TOOLTIP',
        ),
    );
  }

  async stop(): Promise<void> {
    await this.stopCompositor();
    await stop(this.windowManager);
    await stop(this.server);
  }
}
