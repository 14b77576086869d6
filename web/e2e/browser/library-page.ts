// The library page of a signed-in user, for page tests against the stand-in.
import type { Browser, Page } from 'playwright-core';
import type { StandinControl } from '../../../standin/src/harness.ts';
import { openPage } from './browser.ts';

export const LIBRARY_USERS = {
  'user-ada': { email: 'ada@example.com', displayName: 'Ada Lindqvist' },
  'user-ben': { email: 'ben@example.com', displayName: 'Ben Okafor' },
} as const;

export type LibraryUser = keyof typeof LIBRARY_USERS;

/** A page at `path` of the app at `app`, signed in as `uid`, once the Home tab shows. */
export async function openLibrary(
  browser: Browser,
  standin: StandinControl,
  app: string,
  uid: LibraryUser,
  path = '/app',
): Promise<Page> {
  const page = await openPage(browser, {
    user: { uid, ...LIBRARY_USERS[uid] },
    tokens: [await standin.issueToken(uid)],
  });
  await page.goto(`${app}${path}`);
  await page.locator('[data-page="app-home"]').waitFor();
  return page;
}

export const row = (page: Page, title: string) => page.getByRole('row').filter({ hasText: title });
