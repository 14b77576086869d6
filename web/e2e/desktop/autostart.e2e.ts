import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp } from './desktop-app.ts';

let app: DesktopApp;

beforeAll(async () => {
  app = await DesktopApp.start();
});

afterAll(async () => {
  await app?.stop();
});

it('registers and unregisters start at login as an XDG autostart entry', async () => {
  const entry = join(app.home, 'config', 'autostart', 'com.stavrel.tolvek-desktop-app.desktop');
  expect(await app.invoke('plugin:autostart|is_enabled')).toEqual({ ok: true, value: false });
  expect(await app.invoke('plugin:autostart|enable')).toEqual({ ok: true, value: null });
  expect(existsSync(entry)).toBe(true);
  expect(readFileSync(entry, 'utf8')).toContain(`Exec=${app.binary}`);
  expect(await app.invoke('plugin:autostart|is_enabled')).toEqual({ ok: true, value: true });
  expect(await app.invoke('plugin:autostart|disable')).toEqual({ ok: true, value: null });
  expect(existsSync(entry)).toBe(false);
  expect(await app.invoke('plugin:autostart|is_enabled')).toEqual({ ok: true, value: false });
});
