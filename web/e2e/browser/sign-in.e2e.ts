// The sign-in page in Chromium against the stand-in: the e-mail code flow end to end
// through the identity provider's library, its error texts, and an invite that waits
// for the sign-in.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { freePort } from '../free-port.ts';
import { launchChromium, openPage } from './browser.ts';

const app = inject('appOrigin');
const standinOrigin = inject('standinOrigin');
const standin = new StandinControl(standinOrigin);
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function toCodeStage(page: Page, typed: string): Promise<void> {
  await page.getByRole('button', { name: 'Via Email' }).click();
  await page.getByLabel('Email').fill(typed);
  await page.getByRole('button', { name: 'Send Code' }).click();
  await page.getByText('Enter OTP').waitFor();
}

const errorBox = (page: Page) => page.getByRole('alert');

describe('sign-in with an e-mail code', () => {
  it('sends the address trimmed and lower-cased, signs in with the code, and stays signed in', async () => {
    const page = await openPage(browser);
    await page.goto(`${app}/login`);
    await toCodeStage(page, '  Ada@Example.COM ');
    await page.getByText('ada@example.com').waitFor();
    const code = await standin.emailCode('ada@example.com');
    await page.getByLabel('Digit 1').fill(code);
    await page.waitForURL(`${app}/app`);
    await page.locator('[data-page="app-home"]').waitFor();

    const sent = await standin.requests({ method: 'POST', path: '/api/v1/auth/email/send-otp' });
    expect(sent.map((request) => request.body)).toEqual([{ email: 'ada@example.com' }]);
    const redeemed = await standin.requests({
      method: 'POST',
      path: '/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken',
    });
    expect(redeemed).toHaveLength(1);

    // The identity client keeps the user: a new load restores the session.
    await page.goto(`${app}/login`);
    await page.waitForURL(`${app}/app`);
    await page.close();
  });

  it('accepts an invite opened while signed out right after the sign-in, once', async () => {
    const page = await openPage(browser);
    await page.goto(`${app}/login?inviteid=invite-north-0001`);
    await toCodeStage(page, 'new.member@example.com');
    await page.getByLabel('Digit 1').fill(await standin.emailCode('new.member@example.com'));
    // An invite from a link joins only once the user confirms it.
    await page
      .getByRole('alertdialog', { name: /^Join .+\?$/ })
      .getByRole('button', { name: 'Join' })
      .click();
    await page.locator('[data-sonner-toast]').getByText('Invitation accepted').waitFor();
    expect(new URL(page.url()).search).toBe('');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    const accepted = await standin.requests({
      method: 'POST',
      path: '/api/v1/organization/invites/accept',
    });
    expect(accepted.map((request) => request.body)).toEqual([{ token: 'invite-north-0001' }]);
    expect(await page.evaluate(() => localStorage.getItem('pendingInviteToken'))).toBeNull();
    await page.close();
  });

  it('shows "Invalid verification code" for a wrong code and empties the fields', async () => {
    const page = await openPage(browser);
    await page.goto(`${app}/login`);
    await toCodeStage(page, 'ada@example.com');
    const code = await standin.emailCode('ada@example.com');
    await page.getByLabel('Digit 1').fill(code === '123456' ? '654321' : '123456');
    await errorBox(page).getByText('Invalid verification code').waitFor();
    expect(await page.getByLabel('Digit 6').inputValue()).toBe('');
    expect(page.url()).toBe(`${app}/login`);
    await page.close();
  });

  it('shows the 429 text when the service refuses more codes', async () => {
    await standin.fault({ path: '/api/v1/auth/email/send-otp', status: 429, body: {} });
    const page = await openPage(browser);
    await page.goto(`${app}/login`);
    await page.getByRole('button', { name: 'Via Email' }).click();
    await page.getByLabel('Email').fill('ada@example.com');
    await page.getByRole('button', { name: 'Send Code' }).click();
    await errorBox(page).getByText('Too many attempts. Please try again later.').waitFor();
    await page.close();
  });

  it('shows the network text when the service does not answer', async () => {
    // Nothing listens there any more: the connection is refused.
    const port = await freePort();
    const page = await openPage(browser);
    await page.route(`${standinOrigin}/api/v1/auth/email/**`, (route) =>
      route.continue({
        url: route.request().url().replace(standinOrigin, `http://127.0.0.1:${port}`),
      }),
    );
    await page.goto(`${app}/login`);
    await page.getByRole('button', { name: 'Via Email' }).click();
    await page.getByLabel('Email').fill('ada@example.com');
    await page.getByRole('button', { name: 'Send Code' }).click();
    await errorBox(page)
      .getByText('Tolvek could not be reached. Check your internet connection.')
      .waitFor();
    await page.close();
  });
});
