// The workspace of a recording the stand-in hears from its own audio: opened by its id, its
// tabs chosen by name, and waits for what the processing brings (the spoken words in the
// transcript). Recognition on a busy machine takes minutes, so those waits are long.
import { wordsCaught } from '../../../../standin/src/processing/spoken-audio.ts';
import { waitFor } from '../desktop-app.ts';
import type { pageScript } from './page-script.ts';

type Page = ReturnType<typeof pageScript>;

// On an idle eight-core machine: the waits scale it, and so must a case's limit built on it.
export const PROCESSING_MS = 360_000;

export function spokenWorkspace(page: Page) {
  const { inPage, until } = page;

  async function open(recordingId: string) {
    await inPage(`location.hash = arguments[0];`, `#/app/recordings/${recordingId}`);
    await until('the workspace', 'return !!document.querySelector("[role=tab]")');
  }

  const tab = (name: string) =>
    inPage(
      `[...document.querySelectorAll('[role=tab]')].find((tab) => tab.textContent === arguments[0]).click();`,
      name,
    );

  /** The text of the open tab's panel. */
  const panelText = () =>
    inPage<string>('return document.querySelector("[role=tabpanel]")?.innerText ?? ""');

  /** Waits on the Transcript tab until the spoken words show (the page follows the feed). */
  async function spokenTranscript() {
    await tab('Transcript');
    await waitFor(
      'spoken words in the transcript',
      () => panelText().then((text) => (wordsCaught(text) >= 3 ? true : undefined)),
      PROCESSING_MS,
    );
  }

  /** Waits until the open tab's panel holds `text`. */
  const panelShows = (text: string, timeoutMs?: number) =>
    waitFor(
      `"${text}" in the tab`,
      () => panelText().then((shown) => (shown.includes(text) ? true : undefined)),
      timeoutMs,
    );

  return { open, tab, panelText, panelShows, spokenTranscript };
}
