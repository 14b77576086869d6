import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopApp } from './desktop-app.ts';

describe('desktop app bridge', () => {
  let app: DesktopApp;

  beforeAll(async () => {
    app = await DesktopApp.start();
  });

  afterAll(async () => {
    await app?.stop();
  });

  it('answers a command invoked from the page', async () => {
    const outcome = await app.invoke('get_platform_info');
    expect(outcome.ok).toBe(true);
    const info = outcome.value as Record<string, string>;
    expect(Object.keys(info)).toEqual(['name', 'version', 'display_name']);
    expect(info.name).toBe('linux');
    expect(info.display_name).toBe(`Linux ${info.version}`);
  });

  it('rejects unknown commands and plugin commands outside the grants with their exact texts', async () => {
    expect(await app.invoke('Get_Platform_Info')).toEqual({
      ok: false,
      error: 'Command Get_Platform_Info not found',
    });
    expect(await app.invoke('plugin:process|exit', { code: 0 })).toEqual({
      ok: false,
      error: 'Command plugin:process|exit not allowed by ACL',
    });
  });

  it('gives a same-origin child frame no way to invoke', async () => {
    const seen = await app.session.executeAsync<string>(
      `const done = arguments[0];
       const frame = document.createElement('iframe');
       frame.src = 'about:blank';
       document.body.appendChild(frame);
       const child = frame.contentWindow;
       const handler = child.webkit && child.webkit.messageHandlers && child.webkit.messageHandlers.tolvek;
       const report = (posted) => {
         frame.remove();
         done(JSON.stringify({ hostGlobal: typeof child.__TOLVEK__, posted }));
       };
       if (!handler) report('no handler');
       else handler
         .postMessage(JSON.stringify({ cmd: 'get_platform_info', args: {} }))
         .then((value) => report('answered ' + value), (error) => report('refused: ' + String(error)));`,
    );
    const outcome = JSON.parse(seen) as { hostGlobal: string; posted: string };
    expect(outcome.hostGlobal).toBe('undefined');
    expect(['no handler', 'refused: Error: bridge message refused']).toContain(outcome.posted);
  });

  it('shows the main page from the built-in assets at the window size, routed to sign-in', async () => {
    const page = await app.session.execute<{
      href: string;
      width: number;
      height: number;
      label: string;
    }>(
      'return { href: location.href, width: innerWidth, height: innerHeight, label: window.__TOLVEK__.metadata.windowLabel }',
    );
    expect(page).toEqual({
      href: 'app://localhost/index.html#/login',
      width: 1186,
      height: 800,
      label: 'main',
    });
  });
});

describe('desktop app automation', () => {
  it('is refused unless the app was started with TOLVEK_WEBDRIVER=1', async () => {
    await expect(DesktopApp.start({ TOLVEK_WEBDRIVER: '0' }, 8_000)).rejects.toThrow();
  });
});
