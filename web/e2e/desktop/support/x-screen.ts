// The test display as a person sees it: which windows are on screen and where, clicks at a
// place on the screen, and a picture of the whole screen (the small windows included).
import { execFileSync } from 'node:child_process';

export interface ScreenRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

function run(command: string, args: string[]): string {
  return execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
}

/** The first shown window whose title is exactly `title`, or undefined. */
export function shownWindow(title: string): ScreenRect | undefined {
  let ids: string[];
  try {
    ids = run('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`])
      .split('\n')
      .filter(Boolean);
  } catch {
    return undefined; // xdotool exits 1 when nothing matches
  }
  for (const id of ids) {
    const fields = Object.fromEntries(
      run('xdotool', ['getwindowgeometry', '--shell', id])
        .split('\n')
        .filter((line) => line.includes('='))
        .map((line) => line.split('=') as [string, string]),
    );
    const rect = {
      x: Number(fields['X']),
      y: Number(fields['Y']),
      width: Number(fields['WIDTH']),
      height: Number(fields['HEIGHT']),
    };
    if (rect.width > 0 && rect.height > 0) return rect;
  }
  return undefined;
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
