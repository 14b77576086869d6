// Importing a file as a person does it in the real app: the title bar's menu, "Import
// Recording", "Browse Files", and the host's file chooser (driven with xdotool).
import { execFileSync } from 'node:child_process';
import { waitFor } from '../desktop-app.ts';
import type { pageScript } from './page-script.ts';
import { windowTitled } from './window-search.ts';

type Page = ReturnType<typeof pageScript>;

/** Types `path` into the host's open chooser titled `title` and accepts it. */
export async function chooseInHostDialog(title: string, path: string) {
  const xdotool = (...args: string[]) =>
    execFileSync('xdotool', args, { encoding: 'utf8', timeout: 20_000 }).trim();
  const window = await windowTitled(title);
  // Without a window manager nothing gives the new window the keyboard: it is taken here.
  xdotool('windowfocus', '--sync', window);
  await new Promise((resolve) => setTimeout(resolve, 500));
  // The location field, emptied, then the path.
  xdotool('key', 'ctrl+l');
  await new Promise((resolve) => setTimeout(resolve, 300));
  xdotool('key', 'ctrl+a');
  xdotool('type', '--delay', '30', path);
  await new Promise((resolve) => setTimeout(resolve, 500));
  xdotool('key', 'Return');
}

/** Opens the import dialog and waits for it to show. */
export async function openImportDialog(page: Page) {
  const { inPage, showing, clickButton } = page;
  await clickButton('Menu');
  await clickButton('Import Recording');
  await showing('Drag audio or video files here');
  // Animation frames come slowly on a virtual display: the dialog has faded in when its
  // backdrop is opaque.
  await waitFor('the dialog to fade in', () =>
    inPage<boolean>(
      `const dialog = document.querySelector('[aria-label="Import Recording"]');
       return getComputedStyle(dialog.parentElement).opacity === '1';`,
    ).then((ok) => ok || undefined),
  );
}

/** Imports the file at `path` through the dialog and the host's chooser. */
export async function importThroughChooser(page: Page, path: string) {
  await openImportDialog(page);
  await page.clickButton('Browse Files');
  await chooseInHostDialog('Import Recording', path);
}
