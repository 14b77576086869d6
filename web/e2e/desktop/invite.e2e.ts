// An organisation invite arriving by a deep link in the real app: the user is asked, naming
// the organisation, and joins only by saying so. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };

const suite = signedInApp(USER, { shotPrefix: 'desktop-invite' });
const page = suite.page;

const accepts = () =>
  suite.standin.control.requests({ method: 'POST', path: '/api/v1/organization/invites/accept' });

it('asks "Join North Studio?" for an invite link and joins only when the user agrees', async () => {
  const { inPage, showing: textShown, clickButton: click, shot } = page;
  await waitFor('the page', () =>
    inPage<boolean>('return document.readyState === "complete"').then((ok) => ok || undefined),
  );
  await inPage(
    `localStorage.setItem('hasCompletedOnboarding', 'true'); window.location.hash = '#/app';`,
  );
  await textShown('Customer call with Northwind');

  expect(await suite.app.launchAgain(['tolvek://invite?inviteid=invite-north-0002'])).toBe(0);
  await textShown('Join North Studio?');
  // Frames are painted slowly on a virtual display.
  await new Promise((resolve) => setTimeout(resolve, 1_500));
  await shot('asked');
  expect(await accepts()).toEqual([]);

  await click('Join');
  await textShown('Invitation accepted');
  const [accepted] = await accepts();
  expect(accepted?.body).toEqual({ token: 'invite-north-0002' });
  expect(accepted?.status).toBe(200);

  // A second link, declined: nothing is sent.
  await suite.standin.control.clearRequests();
  expect(await suite.app.launchAgain(['tolvek://invite?inviteid=invite-north-0001'])).toBe(0);
  await textShown('Join North Studio?');
  await click('Not now');
  await waitFor('the question to go', () =>
    inPage<boolean>('return !document.querySelector("[role=alertdialog]")').then(
      (gone) => gone || undefined,
    ),
  );
  await new Promise((resolve) => setTimeout(resolve, 500));
  expect(await accepts()).toEqual([]);
}, 180_000);
