import { afterAll, beforeAll, expect, it } from 'vitest';
import { setTimeout as sleep } from 'node:timers/promises';
import { DesktopApp } from './desktop-app.ts';

let app: DesktopApp;

beforeAll(async () => {
  app = await DesktopApp.start();
});

afterAll(async () => {
  await app?.stop();
});

it('hands a link from a second launch to the page unchanged', async () => {
  await app.session.executeAsync(
    `const done = arguments[arguments.length - 1];
     window.__links = [];
     window.__TOLVEK__.listen('deep-link-received', (url) => window.__links.push(url)).then(() => done(true));`,
  );
  await app.session.execute('window.__TOLVEK__.ready(); return true;');
  const link = 'tolvek://auth?token=abc.def&uid=user-1';
  expect(await app.launchAgain([link])).toBe(0);
  expect(await app.launchAgain(['TOLVEK://auth?token=x'])).toBe(0);
  let links: string[] = [];
  for (let i = 0; i < 50 && links.length === 0; i++) {
    await sleep(100);
    links = await app.session.execute<string[]>('return window.__links');
  }
  await sleep(300);
  links = await app.session.execute<string[]>('return window.__links');
  expect(links).toEqual([link]);
  expect(await app.invoke('plugin:deep-link|get_current')).toEqual({ ok: true, value: null });
});
