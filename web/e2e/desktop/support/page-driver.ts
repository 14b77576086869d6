// Runs scripts in the app's main page through WebDriver and waits on what they find.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { waitFor, type DesktopApp } from '../desktop-app.ts';

export function pageDriver(app: () => DesktopApp, shots: string, prefix: string) {
  /** Runs `script` (an async function body; `arguments` holds `args`) and gives its value. */
  async function inPage<T>(script: string, ...args: unknown[]): Promise<T> {
    const text = await app().session.executeAsync<string>(
      `const done = arguments[arguments.length - 1];
       (async (...args) => { ${script} })(...Array.from(arguments).slice(0, -1)).then(
         (value) => done(JSON.stringify({ value })),
         (error) => done(JSON.stringify({ error: String(error) })));`,
      ...args,
    );
    const outcome = JSON.parse(text) as { value?: T; error?: string };
    if (outcome.error !== undefined) throw new Error(outcome.error);
    return outcome.value as T;
  }

  const textShown = (text: string, timeoutMs?: number) =>
    waitFor(
      `"${text}"`,
      () =>
        inPage<boolean>('return document.body.innerText.includes(arguments[0])', text).then(
          (ok) => ok || undefined,
        ),
      timeoutMs,
    );

  /** Clicks the button (or menu item) named `label` by its text or aria-label. */
  const click = (label: string) =>
    inPage(
      `const target = [...document.querySelectorAll('button')].find(
         (b) => b.getAttribute('aria-label') === arguments[0] || b.textContent.trim() === arguments[0]);
       if (!target) throw new Error('no button ' + arguments[0]);
       target.click();`,
      label,
    );

  async function shot(name: string) {
    await new Promise((resolve) => setTimeout(resolve, 400));
    writeFileSync(join(shots, `${prefix}-${name}.png`), await app().session.screenshot());
  }

  /** Rows of a table of the app's database. */
  const select = <T>(query: string) =>
    inPage<T[]>(
      `const invoke = window.__TOLVEK__.invoke;
       const db = await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
       return invoke('plugin:sql|select', { db, query: arguments[0] });`,
      query,
    );

  return { inPage, textShown, click, shot, select };
}
