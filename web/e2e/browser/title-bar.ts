// What the title bar shows, read from its drawn styles (both change through short transitions,
// so callers poll until the value settles).
import type { Page } from 'playwright-core';

/** The background colour of the title bar's sidebar section. */
export const sidebarSectionColour = (page: Page) =>
  page
    .locator('header[data-titlebar] > div')
    .first()
    .evaluate((section) => getComputedStyle(section).backgroundColor);

/** The opacity of the dark layer that covers the title bar under a page's modal dialog. */
export const titleBarShade = (page: Page) =>
  page
    .locator('header[data-titlebar] > div[aria-hidden]')
    .last()
    .evaluate((layer) => getComputedStyle(layer).opacity);
