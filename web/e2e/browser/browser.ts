// Debian's Chromium driven through playwright-core; no browser is ever downloaded.
import { chromium, type Browser, type Page } from 'playwright-core';

export const CHROMIUM = process.env['TOLVEK_CHROMIUM'] ?? '/usr/bin/chromium';

export function launchChromium(): Promise<Browser> {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox'] });
}

export interface PageIdentity {
  user: { uid: string; email: string | null; displayName: string | null };
  /** Tokens the stand-in issued; a forced refresh moves to the next one. */
  tokens: string[];
}

/** A page of the end-to-end build, signed in as `identity` when given. */
export async function openPage(browser: Browser, identity?: PageIdentity): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: 1186, height: 800 } });
  if (identity) {
    await page.addInitScript((value) => {
      (window as unknown as { __TOLVEK_E2E__: unknown }).__TOLVEK_E2E__ = { identity: value };
    }, identity);
  }
  return page;
}
