// Scripts run in the app's page through WebDriver: an async body whose value (or error)
// comes back, and the waits, clicks, database reads and screenshots that desktop tests
// build from it.
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Session } from '../webdriver.ts';
import { waitFor } from '../desktop-app.ts';

/** Where desktop tests leave their screenshots. */
export const screenshotDir =
  process.env['TOLVEK_SCREENSHOT_DIR'] ?? join(tmpdir(), 'tolvek-screenshots');

/** `shotPrefix` starts the names of the screenshots `shot` writes into `shotDir`. */
export function pageScript(
  session: () => Session,
  shotPrefix = 'desktop',
  shotDir = screenshotDir,
) {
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

  /** Waits until `script` returns true; `what` names it in the time-out. */
  const until = (what: string, script: string, ...args: unknown[]) =>
    waitFor(what, () => inPage<boolean>(script, ...args).then((ok) => ok || undefined));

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

  /** Clicks the button (or radio menu item) named or labelled `label` inside `scope`. */
  const clickButton = (label: string, scope = 'body') =>
    inPage(
      `const target = [...document.querySelector(arguments[1]).querySelectorAll('button, [role=menuitemradio]')]
         .find((b) => b.getAttribute('aria-label') === arguments[0] || b.textContent.trim() === arguments[0]);
       if (!target) throw new Error('no button ' + arguments[0]);
       target.click();`,
      label,
      scope,
    );

  /** Rows of a query on the app's own database, run by the page as the interface would. */
  const select = <T>(query: string, ...values: unknown[]) =>
    inPage<T[]>(
      `const invoke = window.__TOLVEK__.invoke;
       const db = await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
       return invoke('plugin:sql|select', { db, query: arguments[0], values: arguments[1] });`,
      query,
      values,
    );

  /**
   * Once the page has loaded, goes to `hash` as a returning user would: past onboarding.
   * The app can still take itself to its first page just after loading, so the address is
   * asked for again until the app has held it for a second.
   */
  async function openPastOnboarding(hash: string) {
    await until('the page', 'return document.readyState === "complete"');
    let heldSince: number | undefined;
    await waitFor(`the app to hold ${hash}`, async () => {
      const held = await inPage<boolean>(
        `localStorage.setItem('hasCompletedOnboarding', 'true');
         if (location.hash === arguments[0]) return true;
         location.hash = arguments[0];
         return false;`,
        hash,
      );
      if (!held) heldSince = undefined;
      else heldSince ??= Date.now();
      return heldSince !== undefined && Date.now() - heldSince >= 1_000 ? true : undefined;
    });
  }

  /**
   * Reloads the page and waits for the new document: the old one goes on answering scripts
   * for a moment after `location.reload()`, so a check made at once could read the old page.
   */
  async function reload() {
    await inPage('window.__tolvekBeforeReload = true; setTimeout(() => location.reload(), 0);');
    await until(
      'the reloaded page',
      'return window.__tolvekBeforeReload === undefined && document.readyState === "complete"',
    );
  }

  /**
   * From now on keeps, in order, every text that an element matching `selector` shows (an
   * element's text again only once it changed), so that what came and went between two
   * looks is known too; `seenTexts(name)` reads them. A page reload ends the watch.
   */
  const watchTexts = (name: string, selector: string) =>
    inPage(
      `const [name, selector] = arguments;
       const seen = ((window.__tolvekSeen ??= {})[name] = { texts: [], last: new WeakMap() });
       const look = () => {
         for (const element of document.querySelectorAll(selector)) {
           const text = element.textContent;
           if (seen.last.get(element) === text) continue;
           seen.last.set(element, text);
           seen.texts.push(text);
         }
       };
       seen.observer?.disconnect();
       seen.observer = new MutationObserver(look);
       seen.observer.observe(document.body, { subtree: true, childList: true, characterData: true });
       look();`,
      name,
      selector,
    );
  const seenTexts = (name: string) =>
    inPage<string[]>('return window.__tolvekSeen[arguments[0]].texts;', name);

  /** A screenshot of the window once the last change has been painted. */
  async function shot(name: string) {
    await new Promise((resolve) => setTimeout(resolve, 400));
    mkdirSync(shotDir, { recursive: true });
    writeFileSync(join(shotDir, `${shotPrefix}-${name}.png`), await session().screenshot());
  }

  return {
    inPage,
    until,
    present,
    showing,
    click,
    clickButton,
    select,
    openPastOnboarding,
    reload,
    watchTexts,
    seenTexts,
    shot,
  };
}

/**
 * Runs `work` with the driver on the window whose page is `path` (such as "/overlay.html"),
 * then goes back to the window it was on.
 */
export async function onWindowShowing<T>(
  session: Session,
  path: string,
  work: () => Promise<T>,
): Promise<T> {
  const start = await session.windowHandle();
  try {
    const handle = await waitFor(`a window showing ${path}`, async () => {
      // Newest first: a short-lived window (a popup that closes itself) is found at once.
      for (const candidate of (await session.windowHandles()).reverse()) {
        await session.switchTo(candidate);
        if ((await session.execute<string>('return location.pathname')) === path) return candidate;
      }
      return undefined;
    });
    await session.switchTo(handle);
    return await work();
  } finally {
    await session.switchTo(start);
  }
}
