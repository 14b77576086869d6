// Settings → Integrations and the OAuth callback page in Chromium: the browser connect
// flow from the app's origin to the service's authorisation page on another port and
// back, and the callbacks that must not connect anything.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { changeIntegrations, connectService } from '../support/integrations-fixture.ts';
import { launchChromium, openPage } from './browser.ts';
import { shotPath } from './screenshots.ts';

const app = inject('appOrigin');
const standinOrigin = inject('standinOrigin');
const standin = new StandinControl(standinOrigin);
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function signedInPage(): Promise<Page> {
  const token = await standin.issueToken('user-ada');
  return openPage(browser, {
    user: { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' },
    tokens: [token],
  });
}

const toast = (page: Page, text: string) =>
  page.locator('[data-sonner-toast]').getByText(text, { exact: true });
const serviceCard = (page: Page, name: string) => page.getByRole('article', { name });
const exchanges = () => standin.requests({ prefix: '/api/v2/integrations/', method: 'POST' });

/** A state token as the service makes them: readable JSON, then an unreadable part. */
const stateFor = (provider: string, origin: string) =>
  `${Buffer.from(JSON.stringify({ provider, origin, platform: 'web' })).toString('base64url')}.nonce`;

describe('integrations in a browser', () => {
  it('connects Todoist through its authorisation page on another port and says so once', async () => {
    expect(new URL(standinOrigin).port).not.toBe(new URL(app).port);
    const page = await signedInPage();
    await page.goto(`${app}/app/settings/integrations`);
    await serviceCard(page, 'Todoist').getByText('Sync action items to Todoist').waitFor();
    await page.screenshot({ path: shotPath('integrations-page.png') });

    await serviceCard(page, 'Todoist').getByRole('button', { name: 'Connect' }).click();
    await toast(page, 'Todoist connected successfully').waitFor();
    expect(new URL(page.url()).pathname).toBe('/app/settings/integrations');
    await serviceCard(page, 'Todoist').getByText('Connected', { exact: true }).waitFor();
    await serviceCard(page, 'Todoist').getByText('Ada Lindqvist (ada@example.com)').waitFor();

    const visited = await standin.requests({ method: 'GET', path: '/oauth/todoist/authorize' });
    expect(visited).toHaveLength(1);
    const exchanged = await standin.requests({
      method: 'POST',
      path: '/api/v2/integrations/todoist/exchange-code',
    });
    expect(exchanged).toHaveLength(1);
    expect(exchanged[0]?.body).toMatchObject({ redirect_uri: `${app}/oauth/callback` });
    expect(
      await page.evaluate(() =>
        Object.keys(sessionStorage).filter((key) => key.startsWith('tolvek_')),
      ),
    ).toEqual([]);

    await page.reload();
    await serviceCard(page, 'Todoist').getByText('Connected', { exact: true }).waitFor();
    expect(await page.locator('[data-sonner-toast]').count()).toBe(0);
    await page.close();
  });

  it('refuses a callback whose state no connect in this tab started, and exchanges nothing', async () => {
    const page = await signedInPage();
    await page.goto(`${app}/app/settings/integrations`);
    await page.evaluate(() => sessionStorage.setItem('tolvek_oauth_state', 'mine.nonce'));
    await page.goto(`${app}/oauth/callback?code=stolen&state=${stateFor('todoist', app)}`);
    await page.getByText('Something went wrong').waitFor();
    await page
      .getByText('This connection was not started here. Please go back to the app and try again.')
      .waitFor();
    await page.screenshot({ path: shotPath('oauth-callback-refused.png') });
    expect(await exchanges()).toEqual([]);
    await page.close();
  });

  it('shows the missing-parameters error without a code', async () => {
    const page = await openPage(browser);
    await page.goto(`${app}/oauth/callback?state=${stateFor('todoist', app)}`);
    await page.getByText('OAuth callback is missing required parameters.').waitFor();
    await page.getByRole('button', { name: 'Back to Integrations' }).waitFor();
    expect(await exchanges()).toEqual([]);
    await page.close();
  });

  it('says a service is not configured when the service answers 503', async () => {
    await changeIntegrations(standin, (fixture) => delete fixture.clients['clickup']);
    const page = await signedInPage();
    await page.goto(`${app}/app/settings/integrations`);
    await serviceCard(page, 'ClickUp').getByRole('button', { name: 'Connect' }).click();
    await toast(page, 'ClickUp integration is not configured').waitFor();
    await serviceCard(page, 'ClickUp').getByRole('button', { name: 'Connect' }).isEnabled();
    expect(new URL(page.url()).pathname).toBe('/app/settings/integrations');
    await page.close();
  });

  it('picks the only ClickUp workspace, space and list without saving them, and saves a chosen list', async () => {
    await connectService(standin, 'clickup');
    await changeIntegrations(standin, (fixture) => {
      fixture.clickup.lists['space-product'] = [{ id: 'list-backlog', name: 'Backlog' }];
    });
    const page = await signedInPage();
    await page.goto(`${app}/app/settings/integrations`);
    const chooser = page.getByTestId('clickup-default-list');
    await chooser.getByText('North Studio').waitFor();
    await chooser.getByText('Product').waitFor();
    await chooser.getByText('Backlog').waitFor();
    await page.screenshot({ path: shotPath('integrations-clickup.png') });
    const saves = () =>
      standin.requests({ method: 'PUT', path: '/api/v2/integrations/clickup/default-list' });
    expect(await saves()).toEqual([]);

    await chooser.getByRole('button', { name: 'List' }).click();
    await page.getByRole('option', { name: 'Backlog' }).click();
    await toast(page, 'Default list saved').waitFor();
    expect((await saves()).map((request) => request.body)).toEqual([
      {
        account_id: 'clickup-1',
        workspace_id: 'ws-north',
        space_id: 'space-product',
        list_id: 'list-backlog',
      },
    ]);
    await page.close();
  });

  it('disconnects after the confirmation, for the first account', async () => {
    await connectService(standin, 'todoist');
    const page = await signedInPage();
    await page.goto(`${app}/app/settings/integrations`);
    await serviceCard(page, 'Todoist').getByRole('button', { name: 'Disconnect' }).click();
    const dialog = page.getByRole('alertdialog', { name: 'Disconnect Todoist' });
    await dialog.getByText('This will remove the connection').waitFor();
    await dialog.getByRole('button', { name: 'Disconnect' }).click();
    await toast(page, 'Todoist disconnected').waitFor();
    await serviceCard(page, 'Todoist').getByRole('button', { name: 'Connect' }).waitFor();
    const removed = await standin.requests({
      method: 'DELETE',
      path: '/api/v2/integrations/todoist/disconnect',
    });
    expect(removed.map((request) => request.query)).toEqual([{ account_id: 'todoist-1' }]);
    await page.close();
  });
});
