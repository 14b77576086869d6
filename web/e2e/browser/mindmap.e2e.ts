// A recording's mind maps in Chromium against the stand-in: every kind drawn and looked
// at, the full-screen controls, and the four downloads read back. Screenshots go to
// TOLVEK_SCREENSHOT_DIR.
import { readFileSync, writeFileSync } from 'node:fs';
import { PDFDocument } from 'pdf-lib';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage } from './browser.ts';
import { inkedShare } from './png-ink.ts';
import { sidebarSectionColour } from './title-bar.ts';
import { screenshotTaker, shotPath } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

const ADA = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const BASE = 'quarterly-planning-with-the-product-team';

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function mindMapTab(): Promise<Page> {
  const page = await openPage(browser, { user: ADA, tokens: [await standin.issueToken(ADA.uid)] });
  await page.goto(`${app}/app/recordings/${PLANNING}`);
  await page.getByRole('tab', { name: 'Mind Map' }).click();
  await page.locator('[data-mindmap-viewer] [data-node-id]').first().waitFor();
  return page;
}

const shoot = screenshotTaker({ prefix: 'mindmap-', settleMs: 500 });

async function expand(page: Page) {
  await page.getByRole('button', { name: 'EXPAND MIND MAP' }).click();
  await page
    .locator('[data-mindmap-fullscreen] [data-mindmap-viewer] [data-node-id]')
    .first()
    .waitFor();
}

async function pick(page: Page, name: string) {
  await page.getByRole('button', { name: 'Select mind map type' }).click();
  await page
    .getByRole('dialog', { name: 'Choose mind map template' })
    .getByRole('button', { name })
    .click();
}

const shownNodes = (page: Page) =>
  page.locator('[data-mindmap-fullscreen] [data-mindmap-viewer] [data-node-id]');

async function download(page: Page, item: string) {
  await page.getByRole('button', { name: 'Download mind map' }).click();
  const [file] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('menuitem', { name: item }).click(),
  ]);
  const bytes = readFileSync(await file.path());
  // Kept beside the screenshots, to be looked at.
  writeFileSync(shotPath(`mindmap-download-${file.suggestedFilename()}`), bytes);
  return { name: file.suggestedFilename(), bytes };
}

const pngSize = (png: Buffer) => ({ width: png.readUInt32BE(16), height: png.readUInt32BE(20) });

describe('mind map tab', () => {
  it('draws every kind of map, zooms, moves and leaves full screen with Escape', async () => {
    const page = await mindMapTab();
    await shoot(page, 'compact-flow');
    await expect.poll(() => sidebarSectionColour(page)).toBe('rgb(245, 245, 245)');
    await expand(page);
    await expect.poll(() => shownNodes(page).count()).toBe(8);
    // The full-screen map runs under the title bar, which turns white all across with it.
    await expect.poll(() => sidebarSectionColour(page)).toBe('rgb(255, 255, 255)');
    await shoot(page, 'fullscreen-flow');

    await page.getByRole('button', { name: 'Select mind map type' }).click();
    const picker = page.getByRole('dialog', { name: 'Choose mind map template' });
    await expect
      .poll(() => picker.getByRole('button').allTextContents())
      .toEqual([
        'Flow mapMaps conversations as they unfold.',
        'Context mapAdds depth with key details.',
        'Cluster mapGroups ideas by similarity.',
        'Speaker mapOrganizes by speaker.',
      ]);
    await shoot(page, 'type-picker');
    await page.keyboard.press('Escape');

    for (const [name, count] of [
      ['Context map', 8],
      ['Cluster map', 8],
      ['Speaker map', 7],
    ] as const) {
      await pick(page, name);
      await expect.poll(() => shownNodes(page).count()).toBe(count);
      await shoot(page, `fullscreen-${name.split(' ')[0].toLowerCase()}`);
    }
    // The speaker map is rooted at the conversation, with one node per speaker under it.
    await expect
      .poll(() =>
        shownNodes(page).evaluateAll((nodes) =>
          nodes.map((node) => node.getAttribute('data-node-id')),
        ),
      )
      .toEqual(expect.arrayContaining(['root', 'ada_lindqvist_speaker', 'product_team_speaker']));

    const zoom = page.getByLabel('Current zoom');
    for (let press = 0; press < 10; press += 1) {
      await page.getByRole('button', { name: 'Zoom Out' }).click();
    }
    await expect.poll(() => zoom.textContent()).toBe('10%');
    await page.getByRole('button', { name: 'Zoom In' }).click();
    await expect.poll(() => zoom.textContent()).toBe('30%');
    const layer = page.locator('[data-mindmap-fullscreen] [data-mindmap-layer]');
    const before = await layer.evaluate((element) => element.style.transform);
    await page.getByRole('button', { name: 'Move left' }).click();
    await expect.poll(() => layer.evaluate((element) => element.style.transform)).not.toBe(before);
    await shoot(page, 'fullscreen-zoomed-out');

    await page.keyboard.press('Escape');
    await page.locator('[data-mindmap-fullscreen]').waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'EXPAND MIND MAP' }).waitFor();
    await expect.poll(() => sidebarSectionColour(page)).toBe('rgb(245, 245, 245)');
    await page.close();
  });

  it('downloads the context map as PNG, SVG, PDF and OPML', { timeout: 180_000 }, async () => {
    const page = await mindMapTab();
    await expand(page);
    await pick(page, 'Context map');

    const png = await download(page, 'Download PNG');
    expect(png.name).toBe(`${BASE}-context-map.png`);
    expect(png.bytes.subarray(1, 4).toString()).toBe('PNG');
    expect(
      await inkedShare(page, png.bytes, shotPath('mindmap-preview-context.png')),
    ).toBeGreaterThan(0.005);
    await page.getByText('PNG exported successfully').waitFor();

    const svg = await download(page, 'Download SVG');
    expect(svg.name).toBe(`${BASE}-context-map.svg`);
    expect(svg.bytes.toString()).toMatch(/^<svg[^>]*width="\d+"/);
    expect(svg.bytes.toString()).toContain('Risks &amp; open questions');

    const pdf = await download(page, 'Download PDF');
    expect(pdf.name).toBe(`${BASE}-context-map.pdf`);
    const document = await PDFDocument.load(pdf.bytes);
    const { width, height } = document.getPage(0).getSize();
    expect(Math.max(width, height) * (96 / 72)).toBeLessThanOrEqual(5_400.01);

    const opml = await download(page, 'Download OPML');
    expect(opml.name).toBe(`${BASE}-context-map.opml`);
    expect(opml.bytes.toString()).toContain('<outline text="Risks &amp; open questions">');
    await shoot(page, 'after-downloads');
    await page.close();
  });

  it('captures a deep map within the canvas limits and draws a map whose links loop', async () => {
    const recordings = (await (
      await fetch(`${standin.origin}/__control/fixtures/recordings`)
    ).json()) as Record<
      string,
      { detail: { summarizations: Record<string, Record<string, unknown>> } }[]
    >;
    const deep = [{ node_id: 'r', parent_node_id: '', title: 'Deep map', color: 'Colors.blue' }];
    const grow = (parent: string, depth: number) => {
      if (depth === 0) return;
      for (let i = 0; i < 10; i += 1) {
        const id = `${parent}.${i}`;
        deep.push({
          node_id: id,
          parent_node_id: parent,
          title: `Topic ${id}`,
          color: 'Colors.teal',
        });
        if (i < 2) grow(id, depth - 1);
      }
    };
    grow('r', 3);
    const summary = recordings['user-ada'][0].detail.summarizations['sum-1'];
    (summary['v2'] as Record<string, unknown>)['mindMap'] = { type: 'flow', nodes: deep };
    summary['contextMindMap'] = {
      type: 'context',
      nodes: [
        { node_id: 'a', parent_node_id: 'c', title: 'Loops back to C', color: '#F44336' },
        { node_id: 'b', parent_node_id: 'a', title: 'Child of A', color: '#F44336' },
        { node_id: 'c', parent_node_id: 'b', title: 'Child of B', color: '#F44336' },
        { node_id: 'd', parent_node_id: 'a', title: 'Also under A', color: '#009688' },
      ],
    };
    await standin.setFixture('recordings', recordings);

    const page = await mindMapTab();
    await expand(page);
    await expect.poll(() => shownNodes(page).count()).toBe(deep.length);
    await shoot(page, 'deep-map');
    const png = await download(page, 'Download PNG');
    const size = pngSize(png.bytes);
    expect(Math.max(size.width, size.height)).toBeLessThanOrEqual(16_384);
    expect(size.width * size.height).toBeLessThan(268_000_000);
    expect(await inkedShare(page, png.bytes, shotPath('mindmap-preview-deep.png'))).toBeGreaterThan(
      0.002,
    );

    await pick(page, 'Context map');
    await expect.poll(() => shownNodes(page).count()).toBe(4);
    await shoot(page, 'looping-map');
    await page.close();
  });
});
