// A recording's summary editor in the app's page: opening it with the caret at the end of
// the summary, and reading its text.
import { waitFor } from '../desktop-app.ts';
import type { pageScript } from './page-script.ts';

type Page = ReturnType<typeof pageScript>;

export function summaryEditor(page: Page) {
  const { inPage, until, openPastOnboarding } = page;

  const text = () =>
    inPage<string>(`return document.querySelector('.summary-editor .tiptap')?.textContent ?? ''`);

  /** Opens `recordingId` afresh on its Summary tab, once it shows `showing`, caret at the end. */
  async function openAtEnd(recordingId: string, showing: string) {
    await openPastOnboarding('#/app');
    await openPastOnboarding(`#/app/recordings/${recordingId}`);
    await until(
      'the summary editor',
      `return !!document.querySelector('.summary-editor .tiptap')?.textContent.includes(arguments[0])`,
      showing,
    );
    // The editor may be replaced once more as the fetched detail lands: focus the one that stays.
    await waitFor('the editor focused', () =>
      inPage<boolean>(
        `try {
           document.querySelector('.summary-editor .tiptap').editor.commands.focus('end');
           return true;
         } catch {
           return false;
         }`,
      ).then((focused) => focused || undefined),
    );
  }

  return { text, openAtEnd };
}
