// Where the page tests' screenshots go (TOLVEK_SCREENSHOT_DIR, or a temporary folder),
// and the helper that takes one once the page's transitions have settled.
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';

const shotsDir = process.env['TOLVEK_SCREENSHOT_DIR'] ?? join(tmpdir(), 'tolvek-screenshots');
mkdirSync(shotsDir, { recursive: true });

/** The path of a screenshot, or of anything else kept beside them to be looked at. */
export const shotPath = (name: string) => join(shotsDir, name);

export interface ShotOptions {
  /** Put before each name, e.g. "library-". */
  prefix?: string;
  /** How long transitions get to settle first. */
  settleMs?: number;
  /** A page background, so a transparent window shows on it. */
  backdrop?: string;
}

/** A function that saves the page as `<prefix><name>.png`. */
export function screenshotTaker({ prefix = '', settleMs = 300, backdrop }: ShotOptions = {}) {
  return async (page: Page, name: string) => {
    if (backdrop)
      await page.evaluate(
        (colour) => (document.documentElement.style.background = colour),
        backdrop,
      );
    if (settleMs > 0) await page.waitForTimeout(settleMs);
    await page.screenshot({ path: shotPath(`${prefix}${name}.png`) });
  };
}
