// A recording's chat and sharing in the real app against the stand-in: a question about
// the recording streams its answer, a summary rewrite is reviewed and applied (saved to the
// service through the host), and a share link is left alone on opening, renewed, revoked
// and created again.
// Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const ENTER = '\uE007';

const suite = signedInApp(USER, { shotPrefix: 'desktop-chat-share' });

const { inPage, until, clickButton: click, openPastOnboarding, shot } = suite.page;

const requestsTo = (method: string, prefix: string) =>
  suite.standin.control.requests({ method, prefix });

const DAY_MS = 86_400_000;
interface SummaryVersion {
  v2: { summary: unknown };
}
interface ShareFixtureLink {
  code: string;
  expiresAt: string | null;
}
const q3planExpiry = async () =>
  (await suite.standin.control.fixture<{ links: ShareFixtureLink[] }>('shares')).links.find(
    (link) => link.code === 'q3plan',
  )?.expiresAt;

async function closeDialog() {
  await inPage(
    `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`,
  );
  await until('the dialog closed', `return !document.querySelector('[role=dialog]')`);
}

it('chats about a recording, applies a summary rewrite, and leaves, renews, revokes and creates a share link', async () => {
  await openPastOnboarding(`#/app/recordings/${PLANNING}`);
  await until(
    'the chat input',
    `return !!document.querySelector('[data-chat-placement=input] textarea')`,
  );

  // Focusing the input line opens the chat with the recording's history.
  await inPage(`document.querySelector('[data-chat-placement=input] textarea').focus();`);
  await until(
    'the history',
    `return !!document.querySelector('[role=dialog]')?.textContent.includes('Two engineers join the sync team.')`,
  );
  await suite.app.session.typeInto('[role=dialog] textarea', `When is the deadline?${ENTER}`);
  await until(
    'the answer',
    `const answers = document.querySelectorAll('[role=dialog] [data-role=assistant]');
     const last = answers[answers.length - 1];
     return !!last?.textContent.includes('June 30') && !!last.querySelector('[aria-label=Copy]');`,
  );
  const [asked] = await requestsTo('POST', '/api/v1/chat/message/stream');
  expect(asked.body).toMatchObject({
    recordingId: PLANNING,
    sessionId: 'rchat-q3',
    message: 'When is the deadline?',
  });
  await shot('answer');
  await click('Close chat');

  // Summary rewrite: a preset rewrites the summary, which is reviewed before it is applied.
  await click('Summary Rewrite');
  await until('the presets', `return !!document.querySelector('[data-preset=interview]')`);
  // The rewrite's answer is held a moment, so the summary is seen locked while it is written.
  await suite.standin.control.fault({
    method: 'POST',
    path: '/api/v1/chat/message/stream',
    delayMs: 4_000,
    times: 1,
  });
  await inPage(`document.querySelector('[data-preset=interview]').click();`);
  const lock = await waitFor('the locked summary', () =>
    inPage<{ opacity: string; band: string } | null>(
      `const area = document.querySelector('.summary-locked');
       // The dimming fades in: read it once it has settled.
       if (!area || getComputedStyle(area).opacity !== '0.6') return null;
       return { opacity: getComputedStyle(area).opacity, band: getComputedStyle(area, '::after').animationName };`,
    ).then((found) => found ?? undefined),
  );
  expect(lock).toEqual({ opacity: '0.6', band: 'summary-locked-band' });
  await shot('summary-locked');
  await until(
    'the review',
    `return !!document.querySelector('[aria-label="Review Summary Rewrite before applying"]')
       && !!document.querySelector('[data-rewrite-review=after]')?.textContent.includes('Interview spec')`,
  );
  const [rewrite] = (await requestsTo('POST', '/api/v1/chat/message/stream')).slice(-1);
  expect(rewrite.body).toMatchObject({ ephemeral: true });
  expect((rewrite.body as { message: string }).message).toMatch(
    /^Here is my current summary:\n\n## Decisions[\s\S]*Rewrite my notes into an interview spec\. Rewrite the summary directly/,
  );
  await shot('rewrite-review');
  await click('Apply rewrite');
  const saved = await waitFor('the rewrite saved', async () => {
    const patches = await requestsTo('PATCH', '/api/v1/summarize/');
    return (patches.at(-1)?.body as { markdown?: string } | undefined)?.markdown;
  });
  expect(saved).toContain('## Interview spec');
  await until(
    'the rewritten summary in the editor',
    `return !!document.querySelector('.summary-editor')?.textContent.includes('Role: sync engineer')`,
  );
  await shot('rewrite-applied');

  // Sharing: a link due in two days, made before this session (the status names no link),
  // stays as it is however often the dialog opens; only the user's own choice of a duration
  // renews it and shows it; reopened, the renewed link shows without asking again.
  const shares = await suite.standin.control.fixture<{ links: ShareFixtureLink[] }>('shares');
  const dueAt = new Date(Date.now() + 2 * DAY_MS).toISOString();
  shares.links.find((link) => link.code === 'q3plan')!.expiresAt = dueAt;
  await suite.standin.control.setFixture('shares', shares);
  for (let opening = 1; opening <= 3; opening += 1) {
    await click('Share', 'header, body');
    await until(
      'the shared state without a link',
      `return document.body.textContent.includes('The link is valid until')
         && [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Renew link')`,
    );
    if (opening === 1) await shot('share-two-day-link');
    await closeDialog();
  }
  expect(await requestsTo('POST', '/api/v1/share/')).toHaveLength(0);
  expect(await q3planExpiry()).toBe(dueAt);

  await click('Share', 'header, body');
  await until('the dialog', `return document.body.textContent.includes('The link is valid until')`);
  await click('Access duration: 7 days');
  await click('30 days');
  await waitFor('the renewal', async () => (await requestsTo('POST', '/api/v1/share/'))[0]);
  expect((await requestsTo('POST', '/api/v1/share/')).map((r) => r.body)).toEqual([
    { expiresIn: '30d' },
  ]);
  await until(
    'the renewed link',
    `return !!document.querySelector('input[aria-label="Share link"]')?.value.includes('/app/share/q3plan')`,
  );
  await shot('share-link');
  await closeDialog();
  await click('Share', 'header, body');
  await until(
    'the 30-day link reopened with its expiry',
    `const box = document.querySelector('input[aria-label="Share link"]');
     return !!box?.value.includes('/app/share/q3plan')
       && !!document.querySelector('button[aria-label="Access duration: 30 days"]')
       && document.body.textContent.includes('The link is valid until');`,
  );
  expect(await requestsTo('POST', '/api/v1/share/')).toHaveLength(1);
  await shot('share-30-day-link');
  await click('Stop Sharing');
  await click('Confirm');
  await waitFor('the revoke', async () => (await requestsTo('DELETE', '/api/v1/share/'))[0]);
  await until(
    'the dialog closed',
    `return !document.querySelector('input[aria-label="Share link"]')`,
  );

  await click('Share', 'header, body');
  await until(
    'the unshared state',
    `return document.body.textContent.includes('This recording is not shared.')`,
  );
  await shot('share-unshared');
  await click('Create link');
  await until(
    'the new link',
    `return !!document.querySelector('input[aria-label="Share link"]')?.value.includes('/app/share/')`,
  );
  const created = await requestsTo('POST', '/api/v1/share/');
  expect(created.at(-1)?.body).toEqual({ expiresIn: 'never' });
  await shot('share-created');
}, 300_000);

it("shows a summary's formulas on the shared page as the editor reads them", async () => {
  const markdown = [
    '## Formulas',
    'Energy $E=mc^2$ at a price of $\\$5$ per unit.',
    '$$\\sum_{i=1}^{n} x_i$$',
    'Paid $5 only.',
  ].join('\n\n');
  const recordings =
    await suite.standin.control.fixture<
      Record<string, { id: string; detail: { summarizations: Record<string, SummaryVersion> } }[]>
    >('recordings');
  const planning = recordings[USER.uid].find((recording) => recording.id === PLANNING)!;
  planning.detail.summarizations['sum-1'].v2.summary = { markdown };
  await suite.standin.control.setFixture('recordings', recordings);
  const shares = await suite.standin.control.fixture<{ links: unknown[] }>('shares');
  shares.links.push({
    recordingId: PLANNING,
    ownerUid: USER.uid,
    code: 'formulas',
    token: 'tok-formulas',
    expiresAt: null,
    revoked: false,
  });
  await suite.standin.control.setFixture('shares', shares);

  await openPastOnboarding('#/app/share/formulas');
  await until(
    'the shared summary',
    `return !!document.querySelector('.summary-markdown')?.textContent.includes('Paid')`,
  );
  // As the editor reads the same text: two formulas in the sentence, one on its own line.
  const formulas = await inPage<{ latex: string; block: boolean }[]>(
    `return [...document.querySelectorAll('.summary-markdown .katex')].map((node) => ({
       latex: node.querySelector('annotation')?.textContent ?? '',
       block: !!node.closest('.katex-display'),
     }));`,
  );
  expect(formulas).toEqual([
    { latex: 'E=mc^2', block: false },
    { latex: '\\$5', block: false },
    { latex: '\\sum_{i=1}^{n} x_i', block: true },
  ]);
  const text = await inPage<string>(`return document.querySelector('.summary-markdown').innerText`);
  expect(text).toContain('Paid $5 only.');
  expect(text).not.toContain('$E=mc');
  await shot('shared-formulas');
}, 240_000);
