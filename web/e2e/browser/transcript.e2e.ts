// The transcript editor and the speaker library in Chromium against the stand-in: a
// reassignment that asks about the other segments, a text edit kept and one refused, a
// rename in the library reaching an open transcript, and the library with one voice.
// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage } from './browser.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const ADA = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function signedIn(path: string): Promise<Page> {
  const page = await openPage(browser, {
    user: ADA,
    tokens: [await standin.issueToken('user-ada')],
  });
  await page.goto(`${app}${path}`);
  return page;
}

async function showTranscriptTab(page: Page) {
  await page.getByRole('tab', { name: 'Transcript' }).click();
  await page.getByText('8 segments').waitFor();
}

async function openTranscript(): Promise<Page> {
  const page = await signedIn(`/app/recordings/${PLANNING}`);
  await showTranscriptTab(page);
  return page;
}

const shoot = screenshotTaker({ prefix: 'transcript-' });

const segment = (page: Page, index: number) => page.locator(`[data-segment-index="${index}"]`);
const speakerOf = (page: Page, index: number) =>
  segment(page, index).getByTestId('segment-speaker');

describe('the transcript editor', () => {
  it('asks before moving 2 of a speaker’s 5 segments and then moves only those', async () => {
    const page = await openTranscript();
    await page.getByRole('button', { name: 'Select segments' }).click();
    await page.getByLabel('Select segment 1', { exact: true }).check();
    await page.getByLabel('Select segment 3', { exact: true }).check();
    await page.getByText('2 selected').waitFor();
    await page.getByRole('button', { name: 'Change speaker' }).click();
    const picker = page.getByRole('dialog', { name: 'Change speakers' });
    await picker.getByText('Apply to 2 segments').waitFor();
    await picker.getByRole('button', { name: /^Jonas Berg/ }).click();

    const reassign = page.getByRole('dialog', { name: 'Reassign Speaker' });
    await reassign.getByText('All segments of Ada Lindqvist (5)').waitFor();
    await reassign.getByText('This segment only (2)').waitFor();
    await shoot(page, 'reassign');
    await reassign.getByRole('radio', { name: /This segment only/ }).click();
    await reassign.getByRole('button', { name: 'Update' }).click();

    await page.getByText("Segment updated to 'Jonas Berg'").waitFor();
    expect(await speakerOf(page, 0).textContent()).toBe('Jonas Berg');
    expect(await speakerOf(page, 2).textContent()).toBe('Jonas Berg');
    expect(await speakerOf(page, 4).textContent()).toBe('Ada Lindqvist');
    const [batch] = await standin.requests({
      method: 'POST',
      path: `/api/v1/transcript-edit/${PLANNING}/batch`,
    });
    expect(batch?.body).toEqual({
      actions: [
        { type: 'edit_speaker', segmentIndex: 0, speakerId: 'spk-jonas' },
        { type: 'edit_speaker', segmentIndex: 2, speakerId: 'spk-jonas' },
      ],
    });
    await shoot(page, 'reassigned');
    await page.close();
  });

  it('keeps an edited text, and puts a refused one back with a message', async () => {
    const page = await openTranscript();
    const text = segment(page, 1).getByRole('textbox');
    await text.click();
    await text.fill('I would put the sync feature first, then search.');
    await text.blur();
    const saved = async () =>
      (
        await standin.requests({
          method: 'POST',
          path: `/api/v1/transcript-edit/${PLANNING}/batch`,
        })
      ).length;
    await expect.poll(saved).toBe(1);

    await standin.fault({
      method: 'POST',
      path: `/api/v1/transcript-edit/${PLANNING}/batch`,
      status: 500,
      times: 1,
    });
    const other = segment(page, 3).getByRole('textbox');
    await other.click();
    await other.fill('Nothing of this is kept.');
    await other.blur();
    await page.getByText('Failed to update transcript text').waitFor();
    await expect
      .poll(() => other.textContent())
      .toBe('Design can hand over the screens by the end of July.');
    expect(await text.textContent()).toBe('I would put the sync feature first, then search.');
    await shoot(page, 'text-refused');

    await page.reload();
    await showTranscriptTab(page);
    expect(await segment(page, 1).getByRole('textbox').textContent()).toBe(
      'I would put the sync feature first, then search.',
    );
    await page.close();
  });
  it('splits around a selected passage: the passage goes to the unknown speaker', async () => {
    const page = await openTranscript();
    await segment(page, 2).getByRole('textbox').click();
    await page.evaluate(() => {
      const field = document.querySelector('[data-segment-text="2"]');
      const text = field?.firstChild;
      if (!text) throw new Error('no segment text');
      const range = document.createRange();
      // "Agreed, and we need two engineers for it." with "and we need" selected.
      range.setStart(text, 8);
      range.setEnd(text, 19);
      document.getSelection()?.removeAllRanges();
      document.getSelection()?.addRange(range);
    });
    await page.getByRole('button', { name: 'Split segment' }).click();
    await page.getByText('Segment split successfully').waitFor();
    await page.getByText('10 segments').waitFor();
    expect(await speakerOf(page, 3).textContent()).toBe('Unknown');
    expect(await segment(page, 3).getByRole('textbox').textContent()).toBe('and we need');
    const [replaced] = await standin.requests({
      method: 'POST',
      path: `/api/v1/transcript-edit/${PLANNING}/segments/replace`,
    });
    expect(replaced?.body).toEqual({
      startIndex: 2,
      endIndex: 2,
      newSegments: [
        { text: 'Agreed,', speaker: 'SPEAKER_00' },
        { text: 'and we need', speaker: 'UNKNOWN' },
        { text: 'two engineers for it.', speaker: 'SPEAKER_00' },
      ],
    });
    await shoot(page, 'split');
    await page.close();
  });
});

describe('the speaker library', () => {
  it('renames a voice, and an open transcript shows the new name', async () => {
    const page = await openTranscript();
    expect(await speakerOf(page, 3).textContent()).toBe('Jonas Berg');
    await page.evaluate(() => {
      window.history.pushState({}, '', '/app/settings/speakers');
      window.dispatchEvent(new PopStateEvent('popstate'));
    });
    const row = page.getByTestId('speaker-row').filter({ hasText: 'Jonas Berg' });
    await row.waitFor();
    await page.getByText('Speaker 7f3a9c').waitFor();
    await shoot(page, 'library');
    await row.getByRole('button', { name: 'More for Jonas Berg' }).click();
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    const dialog = page.getByRole('dialog', { name: 'Rename speaker' });
    expect(await dialog.getByRole('button', { name: 'Save' }).isDisabled()).toBe(true);
    await dialog.getByLabel('Speaker Name').fill('Jonas Bergström');
    await dialog.getByRole('button', { name: 'Save' }).click();
    await page.getByText('Speaker renamed').waitFor();

    await page.goBack();
    await showTranscriptTab(page);
    await expect.poll(() => speakerOf(page, 3).textContent()).toBe('Jonas Bergström');
    await shoot(page, 'renamed-in-transcript');
    await page.close();
  });

  it('puts the list back with a message when the service refuses a rename, a deletion or a merge', async () => {
    const page = await signedIn('/app/settings/speakers');
    const rows = page.getByTestId('speaker-row');
    await rows.first().waitFor();
    const names = () => rows.allTextContents();
    const before = await names();
    const openMenu = async (name: string, entry: string) => {
      await page.getByRole('button', { name: `More for ${name}` }).click();
      await page.getByRole('menuitem', { name: entry }).click();
    };

    await standin.fault({
      method: 'POST',
      path: '/api/v1/speakers/spk-jonas/name',
      status: 500,
      times: 1,
    });
    await openMenu('Jonas Berg', 'Rename');
    await page.getByLabel('Speaker Name').fill('Somebody Else');
    await page.getByRole('button', { name: 'Save' }).click();
    await page.getByText('Failed to rename speaker').waitFor();
    await expect.poll(names).toEqual(before);

    await standin.fault({
      method: 'DELETE',
      path: '/api/v1/speakers/spk-lena',
      status: 500,
      times: 1,
    });
    await openMenu('Lena Park', 'Delete');
    await page
      .getByRole('dialog', { name: 'Delete Speaker' })
      .getByRole('button', { name: 'Delete Speaker' })
      .click();
    await page.getByText('Failed to delete speaker').waitFor();
    await expect.poll(names).toEqual(before);

    await standin.fault({ method: 'POST', path: '/api/v1/speakers/merge', status: 500, times: 1 });
    await page.getByRole('button', { name: 'Merge', exact: true }).click();
    const merge = page.getByRole('dialog', { name: 'Merge Speaker' });
    await merge.getByRole('checkbox', { name: 'Speaker 7f3a9c' }).click();
    await merge.getByRole('checkbox', { name: 'Jonas Berg' }).click();
    await merge.getByRole('button', { name: 'Next' }).click();
    await merge.getByText('Choose the final speaker name').waitFor();
    expect(await merge.getByRole('button', { name: 'Jonas Berg' }).count()).toBe(1);
    await shoot(page, 'merge-final');
    await merge.getByRole('button', { name: 'Merge Speaker' }).click();
    await page.getByText('Failed to merge speakers').waitFor();
    await expect.poll(names).toEqual(before);
    await page.close();
  });

  it('offers no merge with only one voice', async () => {
    await standin.setFixture('speakers', {
      users: {
        'user-ada': [
          { speakerId: 'spk-ada', name: 'Ada Lindqvist', createdAt: '2025-05-02T09:00:00.000Z' },
        ],
      },
      extractedNames: {},
    });
    const page = await signedIn('/app/settings/speakers');
    await page.getByTestId('speaker-row').first().waitFor();
    expect(await page.getByRole('button', { name: 'Merge' }).count()).toBe(0);
    await page.close();
  });
});
