// Scripts run in the app's page through WebDriver: an async body whose value (or error)
// comes back, and the waits and clicks that desktop tests build from it.
import type { Session } from '../webdriver.ts';
import { waitFor } from '../desktop-app.ts';

export function pageScript(session: () => Session) {
  async function inPage<T>(script: string, ...args: unknown[]): Promise<T> {
    const text = await session().executeAsync<string>(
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

  /** Waits until `selector` matches in the page. */
  const present = (selector: string, timeoutMs?: number) =>
    waitFor(
      selector,
      () =>
        inPage<boolean>('return !!document.querySelector(arguments[0])', selector).then(
          (ok) => ok || undefined,
        ),
      timeoutMs,
    );

  /** Waits until the page's text, or the value of one of its fields, holds `text`. */
  const showing = (text: string, timeoutMs?: number) =>
    waitFor(
      `"${text}"`,
      () =>
        inPage<boolean>(
          `return document.body.innerText.includes(arguments[0]) ||
             [...document.querySelectorAll('textarea, input')].some((field) => field.value.includes(arguments[0]))`,
          text,
        ).then((ok) => ok || undefined),
      timeoutMs,
    );

  /** Clicks the first element of `role` (any clickable one when absent) named or labelled `name`. */
  const click = (name: string, role?: string) =>
    inPage(
      `const [name, role] = arguments;
       const candidates = role ? document.querySelectorAll('[role="' + role + '"]') : document.querySelectorAll('button, a, [role]');
       const target = [...candidates].find(
         (el) => el.getAttribute('aria-label') === name || el.textContent.trim() === name);
       if (!target) throw new Error('nothing to click named ' + name);
       target.click();`,
      name,
      role,
    );

  return { inPage, present, showing, click };
}
