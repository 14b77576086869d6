// Real pointer presses and keys on a private display's X server, aimed at elements of the
// app's page: the window manager and the web view see them as they see a user's.
import { waitFor } from '../desktop-app.ts';
import type { PrivateDisplay } from './private-display.ts';

interface Point {
  x: number;
  y: number;
}

type InPage = <T>(script: string, ...args: unknown[]) => Promise<T>;

export function realPointer(
  display: () => PrivateDisplay,
  appPid: () => number | undefined,
  inPage: InPage,
) {
  const x = (...args: string[]) => display().run('xdotool', args);
  let origin: Point | undefined;

  /** Where the page's top left corner is on the screen: the pointer is put there and the page asked. */
  async function pageOrigin(): Promise<Point> {
    if (origin) return origin;
    const pid = await waitFor('the app process', () => Promise.resolve(appPid()));
    const main = display()
      .windowsOf(pid)
      .filter((window) => window.mapped)
      .sort((a, b) => b.width * b.height - a.width * a.height)[0];
    const centre = { x: main.x + main.width / 2, y: main.y + main.height / 2 };
    await inPage(`document.addEventListener('mousemove', (event) => {
       window.__pointerAt = { x: event.clientX, y: event.clientY };
     });`);
    const inside = await waitFor('the page to see the pointer', () => {
      x('mousemove', '--sync', String(centre.x - 1), String(centre.y));
      x('mousemove', '--sync', String(centre.x), String(centre.y));
      return inPage<Point | null>('return window.__pointerAt ?? null').then(
        (at) => at ?? undefined,
      );
    });
    origin = { x: centre.x - inside.x, y: centre.y - inside.y };
    return origin;
  }

  /** Moves the pointer to the middle of the element `find` (a script body) returns. */
  async function moveTo(find: string): Promise<void> {
    const at = await pageOrigin();
    const box = await inPage<{ x: number; y: number; width: number; height: number }>(
      `const { x, y, width, height } = (() => { ${find} })().getBoundingClientRect();
       return { x, y, width, height };`,
    );
    x(
      'mousemove',
      '--sync',
      String(Math.round(at.x + box.x + box.width / 2)),
      String(Math.round(at.y + box.y + box.height / 2)),
    );
  }

  return {
    pageOrigin,
    moveTo,
    /** A real press at the middle of the element `find` returns. */
    press: async (find: string) => {
      await moveTo(find);
      x('click', '1');
    },
    /** A press where the pointer is now. */
    click: () => x('click', '1'),
    key: (name: string) => x('key', name),
    type: (text: string) => x('type', '--delay', '20', text),
  };
}
