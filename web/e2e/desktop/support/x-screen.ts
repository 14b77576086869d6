// The test display as a person sees it: which windows are on screen and where, clicks at a
// place on the screen, and a picture of the whole screen (the small windows included).
import { execFileSync } from 'node:child_process';
import { searchWindows } from './window-search.ts';

export interface ScreenRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

function run(command: string, args: string[]): string {
  return execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
}

function geometry(id: string): ScreenRect | undefined {
  let shell: string;
  try {
    shell = run('xdotool', ['getwindowgeometry', '--shell', id]);
  } catch {
    return undefined; // gone since the search
  }
  const fields = Object.fromEntries(
    shell
      .split('\n')
      .filter((line) => line.includes('='))
      .map((line) => line.split('=') as [string, string]),
  );
  return {
    x: Number(fields['X']),
    y: Number(fields['Y']),
    width: Number(fields['WIDTH']),
    height: Number(fields['HEIGHT']),
  };
}

function shownWindowIds(pid: number): string[] {
  return searchWindows(['--onlyvisible', '--pid', String(pid)]);
}

/** The windows of process `pid` that are on screen. */
export function shownWindows(pid: number): ScreenRect[] {
  return shownWindowIds(pid)
    .map(geometry)
    .filter((rect): rect is ScreenRect => !!rect && rect.width > 1 && rect.height > 1);
}

function isTooltip(id: string): boolean {
  try {
    return run('xprop', ['-id', id, '_NET_WM_WINDOW_TYPE']).includes('_NET_WM_WINDOW_TYPE_TOOLTIP');
  } catch {
    return false; // gone since the search
  }
}

/** How many tooltips of process `pid` are on screen (GTK draws each in a window of its own). */
export function shownTooltipCount(pid: number): number {
  return shownWindowIds(pid).filter(isTooltip).length;
}

/** The shown window of `pid` with this size (the small windows have no titles), or undefined. */
export function shownWindowSized(
  pid: number,
  width: number,
  height: number,
): ScreenRect | undefined {
  return shownWindows(pid).find((rect) => rect.width === width && rect.height === height);
}

/** A left click at a point of the screen. */
export function clickAt(x: number, y: number): void {
  run('xdotool', ['mousemove', '--sync', String(Math.round(x)), String(Math.round(y))]);
  run('xdotool', ['click', '1']);
}

export function moveTo(x: number, y: number): void {
  run('xdotool', ['mousemove', '--sync', String(Math.round(x)), String(Math.round(y))]);
}

/** Writes a PNG of the whole screen to `path`. */
export function captureScreen(path: string): void {
  run('import', ['-window', 'root', path]);
}

/** The size of the whole screen. */
export function displaySize(): { width: number; height: number } {
  const [width, height] = run('xdotool', ['getdisplaygeometry']).trim().split(/\s+/).map(Number);
  return { width, height };
}
