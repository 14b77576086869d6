// Drives the Bulk Export dialog in the app's page: opens it on the given recordings (the
// end-to-end build's hook), answers the save dialog with `target`, selects every recording
// and starts the export.
import type { pageScript } from './page-script.ts';

export async function startBulkExport(
  page: ReturnType<typeof pageScript>,
  recordings: readonly unknown[],
  target: string,
): Promise<void> {
  await page.inPage(
    `window.__TOLVEK_E2E__.saveDialogAnswer = arguments[0];
     window.__TOLVEK_E2E__.openBulkExport(arguments[1]);`,
    target,
    recordings,
  );
  await page.present('[role="dialog"]');
  await page.showing('All recordings');
  await page.click('All recordings', 'checkbox');
  const button = `Export ${recordings.length} Recording${recordings.length === 1 ? '' : 's'}`;
  await page.showing(button);
  await page.click(button);
}
