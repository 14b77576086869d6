// An organisation invite arriving by a deep link in the real app: the user is asked, naming
// the organisation, and joins only by saying so. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { RunningStandin } from '../../../standin/src/harness.ts';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { pageScript } from './support/page-script.ts';

const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };

let served: SignedInInterface;
let standin: RunningStandin;
let app: DesktopApp | undefined;
const page = pageScript(() => app!.session, 'desktop-invite');

beforeAll(async () => {
  served = await serveSignedInInterface(USER);
  standin = served.standin;
  app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
  });
}, 420_000);

afterAll(async () => {
  await app?.stop();
  await served?.stop();
});

const accepts = () =>
  standin.control.requests({ method: 'POST', path: '/api/v1/organization/invites/accept' });

it('asks "Join North Studio?" for an invite link and joins only when the user agrees', async () => {
  const { inPage, showing: textShown, clickButton: click, shot } = page;
  await waitFor('the page', () =>
    inPage<boolean>('return document.readyState === "complete"').then((ok) => ok || undefined),
  );
  await inPage(
    `localStorage.setItem('hasCompletedOnboarding', 'true'); window.location.hash = '#/app';`,
  );
  await textShown('Customer call with Northwind');

  expect(await app!.launchAgain(['tolvek://invite?inviteid=invite-north-0002'])).toBe(0);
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
  await standin.control.clearRequests();
  expect(await app!.launchAgain(['tolvek://invite?inviteid=invite-north-0001'])).toBe(0);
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
