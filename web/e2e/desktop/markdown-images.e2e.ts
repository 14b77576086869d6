// Images in the service's texts in the real app: an assistant answer kept on the service
// shows the image it holds from the service's own storage, and the one from elsewhere only
// as a link, which the page never fetches. A screenshot goes to TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const CHAT = 'chat-images';
const AT = '2026-12-01T10:00:00.000Z';
// A tracking pixel on a host of the sender's choosing (nothing listens there).
const ELSEWHERE = 'http://127.0.0.1:9/pixel.png?who=ada';
// A small blue square, kept in the service's storage.
const CHART = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAABgAAAAYCAIAAABvFaqvAAAAH0lEQVR4nGOQS7lDFcQwatCoQaMGjRo0atCoQQNvEACzIxOubROZoQAAAABJRU5ErkJggg==',
  'base64',
);
let chartUrl = '';

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-markdown-images',
  beforeStart: async (standin) => {
    const put = await standin.control.signStorageUrl('charts/weekly.png', 'PUT');
    await fetch(put, { method: 'PUT', headers: { 'Content-Type': 'image/png' }, body: CHART });
    // The interface knows the service by the name "localhost".
    chartUrl = (await standin.control.signStorageUrl('charts/weekly.png', 'GET')).replace(
      '127.0.0.1',
      'localhost',
    );
    const message = (id: string, role: 'user' | 'assistant', content: string) => ({
      id,
      sessionId: CHAT,
      role,
      content,
      createdAt: AT,
    });
    await standin.control.setFixture('global-chat', {
      [USER.uid]: [
        {
          id: CHAT,
          title: 'Charts',
          createdAt: AT,
          updatedAt: AT,
          lastMessageAt: AT,
          lastMessagePreview: 'Here is the chart',
          lastMessageRole: 'assistant',
          messages: [
            message('msg-q', 'user', 'Show me the chart'),
            message(
              'msg-a',
              'assistant',
              `Here is the chart:\n\n![Weekly chart](${chartUrl})\n\n![Tracker](${ELSEWHERE})`,
            ),
          ],
        },
      ],
    });
  },
});

const { inPage, until, openPastOnboarding, shot } = suite.page;

it('shows the service image and the other one only as a link', async () => {
  await openPastOnboarding(`#/app/ask/c/${CHAT}`);
  await until(
    'the answer',
    `return [...document.querySelectorAll('.answer-markdown')].some((a) => a.textContent.includes('Here is the chart'))`,
  );
  const seen = await inPage<{ images: string[]; links: { text: string; href: string }[] }>(
    `const answer = [...document.querySelectorAll('.answer-markdown')].find((a) => a.textContent.includes('Here is the chart'));
     return {
       images: [...answer.querySelectorAll('img')].map((img) => img.getAttribute('src')),
       links: [...answer.querySelectorAll('[data-image-link] a')].map((a) => ({ text: a.textContent, href: a.getAttribute('href') })),
     };`,
  );
  expect(seen.images).toEqual([chartUrl]);
  expect(seen.links).toEqual([{ text: 'Tracker', href: ELSEWHERE }]);
  // Nothing in the page asked for the other image.
  const fetched = await inPage<string[]>(
    `return performance.getEntriesByType('resource').map((entry) => entry.name)`,
  );
  expect(fetched.filter((name) => name.includes('pixel.png'))).toEqual([]);
  await shot('answer');
}, 240_000);
