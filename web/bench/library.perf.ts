// The library at scale: 5,000 recordings of one user in the stand-in and, once they have
// been listed, in the app's local cache. Prints the time from entering /app to the first
// rows on screen (in-page navigation and a fresh page load), and the web process's memory
// after scrolling to the end, per recording, and the frame gaps of a scripted scroll through
// the whole list with the CPU time each of the app's processes spends per frame, and how
// soon a search's answer shows. Targets: first rows within 300 ms of the route; the page
// under 150 MB; only rows near the viewport in the document; frame gaps at p90 <= 33 ms and
// at most 100 ms; a search's answer on screen within 300 ms after the pause for typing.
import { readFileSync } from 'node:fs';
import { expect, it } from 'vitest';
import { serveSignedInInterface } from '../e2e/support/dev-address.ts';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { pageScript } from '../e2e/desktop/support/page-script.ts';
import { median } from './median.ts';
import { ticksByName, TICKS_PER_SECOND, treeTicks } from './process-cpu.ts';
import { descendants, treeMemoryKiB } from './process-memory.ts';
import { recordTarget } from './targets.ts';

const COUNT = Number(process.env.BENCH_LIBRARY_RECORDINGS ?? 5000);
const ROUNDS = 5;
// About seven rows a frame: a quick flick through the list.
const SCROLL_STEP_PX = 400;
const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };

// Notes the moment the first library row appears after each mark.
const FIRST_ROW_PROBE = `
  window.__benchFirstRowAt = undefined;
  window.__benchMark = () => { window.__benchFirstRowAt = undefined; return performance.now(); };
  new MutationObserver(() => {
    if (window.__benchFirstRowAt === undefined && document.querySelector('[role="row"]'))
      window.__benchFirstRowAt = performance.now();
  }).observe(document, { subtree: true, childList: true });`;

// Only the service's search finds this word: it is in one recording's description, which
// the list does not carry, so the answer on screen is the service's.
const SEARCHED_WORD = 'zephyr';
// The search field's wait for the typing to pause (SEARCH_DEBOUNCE_MS of the library's search).
const SEARCH_DEBOUNCE_MS = 250;
const SEARCHED_INDEX = Math.floor((COUNT * 6) / 7);

function recordings(count: number) {
  const start = Date.UTC(2025, 5, 1, 12);
  return Array.from({ length: count }, (_, index) => {
    const at = new Date(start - index * 2 * 3_600_000).toISOString();
    return {
      id: `bench-${String(index).padStart(5, '0')}`,
      title: `Bench recording ${index}`,
      recordingAt: at,
      createdAt: at,
      duration: 600 + index,
      tags: [],
      ...(index === SEARCHED_INDEX ? { description: `Notes on the ${SEARCHED_WORD} launch` } : {}),
    };
  });
}

function webProcessKiB(app: DesktopApp): number {
  const pids = descendants(app.driverPid).filter((pid) => {
    try {
      // The kernel keeps 15 characters of a process's name.
      return readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProc');
    } catch {
      return false;
    }
  });
  return treeMemoryKiB(pids).pss;
}

it(`prints the library's first rows and memory with ${COUNT} recordings`, async () => {
  const served = await serveSignedInInterface(USER, FIRST_ROW_PROBE);
  const listed = recordings(COUNT);
  await served.standin.control.setFixture('recordings', { [USER.uid]: listed });
  let app: DesktopApp | undefined;
  try {
    app = await DesktopApp.start({
      TOLVEK_DEV_SERVER: '1',
      TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
    });
    const { inPage, select, reload } = pageScript(() => app!.session);
    const firstRow = () =>
      waitFor(
        'the first row',
        () =>
          inPage<number | null>('return window.__benchFirstRowAt ?? null').then(
            (at) => at ?? undefined,
          ),
        60_000,
      );
    await waitFor('the page', () =>
      inPage<boolean>('return document.readyState === "complete"').then((ok) => ok || undefined),
    );
    await inPage(
      `localStorage.setItem('hasCompletedOnboarding', 'true'); window.location.hash = '#/app';`,
    );
    await firstRow();
    await new Promise((resolve) => setTimeout(resolve, 1_500));
    const before = webProcessKiB(app);

    // Every page of the list, as a user scrolling to the end would ask for them.
    const last = listed.at(-1)!.title;
    const scrollStarted = Date.now();
    await waitFor(
      'the last recording',
      () =>
        inPage<boolean>(
          `const scroller = document.querySelector('[data-testid="library-scroll"]');
           scroller.scrollTo(0, scroller.scrollHeight);
           return [...document.querySelectorAll('[role="row"]')].some((row) => row.textContent.includes(arguments[0]));`,
          last,
        ).then((ok) => ok || undefined),
      300_000,
    );
    const scrollMs = Date.now() - scrollStarted;
    const rowsInDocument = await inPage<number>(
      'return document.querySelectorAll(\'[role="row"]\').length',
    );
    await new Promise((resolve) => setTimeout(resolve, 1_500));
    const after = webProcessKiB(app);
    // The local copy is written behind the list; the page loads below read it whole.
    const cached = await waitFor(
      'the local copy',
      async () => {
        const [row] = await select<{ n: number }>('SELECT count(*) AS n FROM recordings');
        return row && row.n >= COUNT ? row.n : undefined;
      },
      300_000,
    );

    // A scripted scroll from the top to the end of the whole list, a step every frame: the
    // time between frames while it runs, and the CPU time each of the app's processes spends
    // per frame (the part of a frame that does not depend on how busy the machine is).
    const appPid = app.appPid();
    if (appPid === undefined) throw new Error('the app is not running');
    const ticksBefore = treeTicks(appPid);
    await inPage(
      `const scroller = document.querySelector('[data-testid="library-scroll"]');
       scroller.scrollTo(0, 0);
       await new Promise((resolve) => setTimeout(resolve, 500));
       const gaps = [];
       window.__benchScroll = null;
       let last = 0;
       const step = (now) => {
         if (last > 0) gaps.push(now - last);
         last = now;
         if (scroller.scrollTop + scroller.clientHeight < scroller.scrollHeight - 1) {
           scroller.scrollTop += arguments[0];
           requestAnimationFrame(step);
           return;
         }
         gaps.sort((a, b) => a - b);
         window.__benchScroll = {
           p90: gaps[Math.floor(gaps.length * 0.9)],
           max: gaps[gaps.length - 1],
           count: gaps.length,
         };
       };
       requestAnimationFrame(step);`,
      SCROLL_STEP_PX,
    );
    const frames = await waitFor(
      'the scripted scroll',
      () =>
        inPage<{ p90: number; max: number; count: number } | null>(
          'return window.__benchScroll',
        ).then((done) => done ?? undefined),
      300_000,
    );
    const cpuPerFrame = [...ticksByName(ticksBefore, treeTicks(appPid))]
      .map(([name, ticks]) => [name, (ticks * 1000) / TICKS_PER_SECOND / frames.count] as const)
      .filter(([, ms]) => ms >= 0.05)
      .map(([name, ms]) => `${name} ${ms.toFixed(1)}`)
      .join(', ');

    // A search typed into the title bar: the time until the service's answer is on screen,
    // less the wait for the typing to pause.
    const searchMs = await inPage<number>(
      `const [word, title, debounceMs] = arguments;
       const field = document.querySelector('input[aria-label="Search Summaries"]');
       const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
       const type = (text) => {
         setValue.call(field, text);
         field.dispatchEvent(new Event('input', { bubbles: true }));
       };
       const typedAt = performance.now();
       type(word);
       const shownAt = await new Promise((resolve) => {
         const look = () =>
           [...document.querySelectorAll('[role="row"]')].some((row) => row.textContent.includes(title))
             ? resolve(performance.now())
             : requestAnimationFrame(look);
         look();
       });
       type('');
       await new Promise((resolve) => setTimeout(resolve, 500));
       return shownAt - typedAt - debounceMs;`,
      SEARCHED_WORD,
      listed[SEARCHED_INDEX].title,
      SEARCH_DEBOUNCE_MS,
    );

    const entering: number[] = [];
    for (let round = 0; round < ROUNDS; round++) {
      await inPage(`window.location.hash = '#/app/settings';`);
      await waitFor('the settings', () =>
        inPage<boolean>('return !document.querySelector(\'[role="row"]\')').then(
          (ok) => ok || undefined,
        ),
      );
      const mark = await inPage<number>('return window.__benchMark();');
      await inPage(`window.location.hash = '#/app';`);
      entering.push((await firstRow()) - mark);
    }
    const loading: number[] = [];
    for (let round = 0; round < 3; round++) {
      await reload();
      loading.push(await firstRow());
    }

    const enter = median(entering);
    const load = median(loading);
    const perRecordingUs = (ms: number) => ((ms * 1000) / COUNT).toFixed(1);
    console.log(
      [
        `library bench (${COUNT} recordings in the stand-in; ${cached} in the local cache)`,
        `entering /app -> first rows     ${enter.toFixed(0).padStart(7)} ms  ${perRecordingUs(enter).padStart(6)} us per recording (median of ${ROUNDS}; target 300 ms)`,
        `page load -> first rows         ${load.toFixed(0).padStart(7)} ms  ${perRecordingUs(load).padStart(6)} us per recording (median of 3)`,
        `scrolling to the end (${COUNT / 250} pages)${String(scrollMs).padStart(7)} ms  ${perRecordingUs(scrollMs).padStart(6)} us per recording`,
        // WebKitGTK does not expose the page's JS heap: its whole web process is the bound.
        `web process, first page (PSS)   ${(before / 1024).toFixed(0).padStart(7)} MiB`,
        `web process, at the end (PSS)   ${(after / 1024).toFixed(0).padStart(7)} MiB  ${(((after - before) * 1024) / COUNT).toFixed(0).padStart(6)} B per recording more (target: page heap under 150 MB)`,
        `rows in the document at the end ${String(rowsInDocument).padStart(7)}`,
        `scripted scroll, frame gaps     ${frames.p90.toFixed(0).padStart(7)} ms p90, ${frames.max.toFixed(0)} ms max over ${frames.count} frames`,
        `scripted scroll, CPU per frame  ${cpuPerFrame} ms`,
        `search -> answer on screen      ${searchMs.toFixed(0).padStart(7)} ms after the ${SEARCH_DEBOUNCE_MS} ms pause for typing (target 300 ms)`,
      ].join('\n'),
    );
    const gaps = `over ${frames.count} frames of a scroll through ${COUNT} recordings`;
    recordTarget({
      name: 'library scroll frame gap p90 (ms)',
      ratio: frames.p90,
      target: 33,
      atMost: true,
      from: gaps,
    });
    recordTarget({
      name: 'library scroll frame gap max (ms)',
      ratio: frames.max,
      target: 100,
      atMost: true,
      from: gaps,
    });
    recordTarget({
      name: 'library search -> answer on screen (ms)',
      ratio: searchMs,
      target: 300,
      atMost: true,
      from: `after the ${SEARCH_DEBOUNCE_MS} ms pause for typing, ${COUNT} recordings`,
    });
    recordTarget({
      name: 'library entering -> first rows (ms)',
      ratio: enter,
      target: 300,
      atMost: true,
      from: `median of ${ROUNDS}, ${COUNT} recordings`,
    });
    expect(rowsInDocument).toBeLessThan(COUNT);
  } finally {
    await app?.stop();
    await served.stop();
  }
});
