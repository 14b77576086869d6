// The Ask tab in Chromium against the stand-in: streamed answers and their scenarios,
// the layouts by window width, answer Markdown and the sources of an answer.
// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage } from './browser.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function askPage(path = '/app/ask', size = { width: 1280, height: 800 }): Promise<Page> {
  const page = await openPage(browser, {
    user: { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' },
    tokens: [await standin.issueToken('user-ada')],
  });
  await page.setViewportSize(size);
  await page.goto(`${app}${path}`);
  await page.locator('[data-page="app-ask"]').waitFor();
  return page;
}

const shoot = screenshotTaker({ prefix: 'ask-' });

async function ask(page: Page, question: string) {
  await page.getByLabel('Message Tolvek').fill(question);
  await page.getByLabel('Message Tolvek').press('Enter');
}

const lastAnswer = (page: Page) =>
  page.getByTestId('ask-tolvek-messages').locator('.answer-markdown').last();

const webSearch = {
  toolId: 'tool-web',
  toolName: 'web_search',
  arguments: { query: 'beta release' },
  result: {
    results: [
      { url: 'javascript:alert(1)', title: 'Evil link', snippet: 'Runs script' },
      { url: 'https://example.com/beta', title: 'Beta notes', snippet: 'What is new in the beta' },
    ],
  },
};

describe('Ask tab', () => {
  it('streams an answer whose tail came only in fullText, and links the new conversation', async () => {
    await standin.setFixture('chat-stream', {
      scenario: 'tail-in-full-text',
      reply: '',
      title: 'Greetings',
    });
    const page = await askPage();
    await page.getByText('Import ChatGPT').waitFor();
    await shoot(page, 'welcome');
    await ask(page, '  Say hello  ');
    await expect.poll(() => lastAnswer(page).textContent()).toBe('Hello world');
    await page.waitForURL(/\/app\/ask\/c\/chat-/);
    await page.getByRole('button', { name: 'Open conversation Greetings' }).waitFor();
    const [sent] = await standin.requests({
      method: 'POST',
      path: '/api/v1/global-chat/message/stream',
    });
    expect(sent.body).toEqual({ message: 'Say hello', language: 'English (US)' });
    expect(sent.headers['accept']).toBe('text/event-stream');
    await shoot(page, 'answered');

    // Back to a new chat through the app's own navigation.
    await page.getByRole('link', { name: 'Ask Tolvek' }).click();
    await page.getByText('Import ChatGPT').waitFor();
    expect(page.url()).toBe(`${app}/app/ask`);
    await page.close();
  });

  it('a token limit blocks the conversation until a new chat', async () => {
    await standin.setFixture('chat-stream', { scenario: 'token-limit', reply: '' });
    const page = await askPage('/app/ask/c/chat-roadmap');
    await page.getByText('The roadmap review settled three things').waitFor();
    await ask(page, 'And then?');
    await page.getByText('Conversation limit reached.').waitFor();
    await page.getByText('This conversation is too long').waitFor();
    expect(await page.getByLabel('Message Tolvek').isDisabled()).toBe(true);
    await shoot(page, 'token-limit');
    await page.getByRole('button', { name: 'New Chat', exact: true }).click();
    await page.waitForURL(`${app}/app/ask`);
    expect(await page.getByLabel('Message Tolvek').isDisabled()).toBe(false);
    await page.close();
  });

  it('a failed request and a stream without "completed" end the answer; a stop keeps what came', async () => {
    await standin.setFixture('chat-stream', {
      scenario: 'slow',
      reply: 'one two three four five six seven eight',
      delayMs: 300,
    });
    const page = await askPage();
    await ask(page, 'Slowly');
    await expect.poll(() => lastAnswer(page).textContent()).toContain('one');
    await page.getByRole('button', { name: 'Stop generating' }).click();
    await page.getByRole('button', { name: 'Send message' }).waitFor();
    const kept = await lastAnswer(page).textContent();
    await page.waitForTimeout(800);
    expect(await lastAnswer(page).textContent()).toBe(kept);
    expect(kept).not.toContain('eight');

    await standin.setFixture('chat-stream', { scenario: 'http-500', reply: '' });
    await ask(page, 'Hi');
    // Said on the answer itself, with a way to ask again, rather than in a passing toast.
    const failed = page.getByTestId('ask-tolvek-messages').getByRole('alert').last();
    await failed.getByText('Tolvek could not answer this time.').waitFor();
    await failed.getByRole('button', { name: 'Retry' }).waitFor();

    await standin.setFixture('chat-stream', {
      scenario: 'no-completed',
      reply: 'Partial answer here',
    });
    await ask(page, 'Again');
    await expect.poll(() => lastAnswer(page).textContent()).toBe('Partial answer here');
    await page.getByRole('button', { name: 'Send message' }).waitFor();

    await standin.setFixture('chat-stream', { scenario: 'split-utf8', reply: '' });
    await ask(page, 'Unicode');
    await expect.poll(() => lastAnswer(page).textContent()).toBe('Grüße 😀');

    await page.close();
  });

  it('shows money as money and double-dollar math as math; a script address is never a link', async () => {
    await standin.setFixture('chat-stream', {
      scenario: 'normal',
      reply:
        'It costs $1,200.50 and $$x^2$$ [docs](javascript:alert(1)) [site](https://example.com/beta)',
      invocations: [webSearch],
    });
    const page = await askPage();
    await ask(page, 'Price?');
    const answer = lastAnswer(page);
    await answer.locator('.katex').first().waitFor();
    expect(await answer.innerText()).toContain('$1,200.50');
    expect(
      await answer.locator('a').evaluateAll((links) => links.map((a) => a.getAttribute('href'))),
    ).toEqual(['https://example.com/beta']);
    await page.getByRole('button', { name: '1 source' }).click();
    const panel = page.getByRole('complementary', { name: 'Sources' });
    await panel.getByText('Beta notes').waitFor();
    expect(await panel.getByText('Evil link').count()).toBe(0);
    expect(
      await panel.locator('a').evaluateAll((links) => links.map((a) => a.getAttribute('href'))),
    ).toEqual(['https://example.com/beta']);
    await shoot(page, 'markdown-sources');
    await page.close();
  });

  it('places the sources by width: docked, overlay, full cover, and the chat list as a drawer', async () => {
    await standin.setFixture('chat-stream', {
      scenario: 'normal',
      reply: 'See the notes.',
      invocations: [webSearch],
    });
    const page = await askPage();
    await ask(page, 'Where are the notes?');
    await page.getByRole('button', { name: '1 source' }).click();
    const cases = [
      { width: 1280, layout: 'docked', overlay: false },
      { width: 1279, layout: 'overlay', overlay: true },
      { width: 899, layout: 'fullscreen', overlay: true },
      { width: 639, layout: 'fullscreen', overlay: true },
    ];
    for (const { width, layout, overlay } of cases) {
      await page.setViewportSize({ width, height: 800 });
      await page.locator(`[data-layout="${layout}"]`).waitFor();
      expect(await page.getByTestId('sources-overlay').count()).toBe(overlay ? 1 : 0);
      // The column animates its width, so read it once the animation has settled.
      const column = page.getByTestId('ask-tolvek-column');
      if (layout === 'docked')
        await expect.poll(async () => (await column.boundingBox())?.width).toBe(420);
      if (layout === 'fullscreen') {
        const cover = await page.getByTestId('sources-overlay').boundingBox();
        const main = await page.locator('[data-page="app-ask"]').boundingBox();
        expect(cover?.width).toBeCloseTo(main!.width, 0);
      }
      await shoot(page, `sources-${width}`);
    }
    // Narrow: the chat list opens as a drawer.
    await page.getByRole('button', { name: 'Close sources' }).click();
    await page.getByRole('button', { name: 'Expand chat history' }).click();
    await page.getByRole('dialog', { name: 'Chats' }).waitFor();
    await shoot(page, 'drawer-639');
    await page.close();
  });

  it('renames and deletes from the chat list; the open chat leaves its address when deleted', async () => {
    const page = await askPage('/app/ask/c/chat-roadmap');
    await page.getByText('The roadmap review settled three things').waitFor();
    const options = page.getByRole('button', { name: 'More options for Q3 roadmap decisions' });

    await options.click();
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    await page.getByLabel('Chat name').fill('   ');
    await page.getByLabel('Chat name').press('Enter');
    await page.getByRole('button', { name: 'Open conversation Q3 roadmap decisions' }).waitFor();

    await options.click();
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    await page.getByLabel('Chat name').fill('Roadmap');
    await page.getByLabel('Chat name').press('Enter');
    await page.getByRole('button', { name: 'Open conversation Roadmap' }).waitFor();
    const renames = await standin.requests({
      method: 'POST',
      path: '/api/v1/global-chat/session/chat-roadmap/rename',
    });
    expect(renames.map((r) => r.body)).toEqual([{ title: 'Roadmap' }]);

    // A failed delete puts the conversation back.
    await standin.fault({
      method: 'DELETE',
      path: '/api/v1/global-chat/session/chat-roadmap',
      status: 500,
      times: 1,
    });
    await page.getByRole('button', { name: 'More options for Roadmap' }).click();
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    await page
      .locator('[data-sonner-toast]')
      .getByText('Unable to delete this conversation')
      .waitFor();
    await page.getByRole('button', { name: 'Open conversation Roadmap' }).waitFor();

    await page.getByRole('button', { name: 'More options for Roadmap' }).click();
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    await page.waitForURL(`${app}/app/ask/c/chat-hiring`);
    await page.getByText('Two follow-ups are open').waitFor();
    expect(await page.getByRole('button', { name: 'Open conversation Roadmap' }).count()).toBe(0);

    // The shortcut starts over in place; New chat goes to /app/ask.
    await page.keyboard.press('Control+Shift+O');
    await page.getByText('Import ChatGPT').waitFor();
    expect(page.url()).toBe(`${app}/app/ask/c/chat-hiring`);
    expect(await page.getByRole('button', { name: 'New chat' }).isDisabled()).toBe(true);
    await shoot(page, 'after-delete');
    await page.close();
  });
});
