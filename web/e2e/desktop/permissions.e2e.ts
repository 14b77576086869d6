import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopApp, type InvokeOutcome } from './desktop-app.ts';

// The reply as the host wrote it, key order included.
function replyText(outcome: InvokeOutcome): string {
  expect(outcome.error).toBeUndefined();
  return JSON.stringify(outcome.value);
}

const granted = '{"status":"granted","can_request":false,"requires_settings":false}';
const askable = '{"status":"notdetermined","can_request":true,"requires_settings":false}';
const denied = '{"status":"denied","can_request":false,"requires_settings":true}';

describe('permission commands on scripted system services', () => {
  let app: DesktopApp;

  beforeAll(async () => {
    app = await DesktopApp.start({
      TOLVEK_OS_SIM: JSON.stringify({
        permissions: { microphone: 'denied', screenContent: false, accessibility: true },
        loginItem: { status: 0, registerError: 11 },
        settings: {
          error: 'no settings program of this desktop was found (looked for pavucontrol)',
        },
      }),
    });
  });

  afterAll(async () => {
    await app?.stop();
  });

  it('reports each permission with its flags in order', async () => {
    expect(
      replyText(await app.invoke('check_permission_status', { permission: 'microphone' })),
    ).toBe(denied);
    expect(replyText(await app.invoke('check_all_permissions'))).toBe(
      `{"microphone":${denied},"screenrecording":${denied},"accessibility":${granted},"autostart":${askable}}`,
    );
  });

  it('passes the failures of the system on as texts', async () => {
    expect(await app.invoke('request_permission', { permission: 'autostart' })).toEqual({
      ok: false,
      error: 'Failed to enable auto-start: LaunchDeniedByUser',
    });
    expect(await app.invoke('open_system_settings', { permission: 'microphone' })).toEqual({
      ok: false,
      error:
        'Failed to open settings: no settings program of this desktop was found (looked for pavucontrol)',
    });
    expect(await app.invoke('check_permission_status', { permission: 'Microphone' })).toEqual({
      ok: false,
      error:
        'invalid args `permission` for command `check_permission_status`: unknown variant `Microphone`, ' +
        'expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`',
    });
  });
});

describe('the login item on the desktop', () => {
  let app: DesktopApp;

  beforeAll(async () => {
    app = await DesktopApp.start();
  });

  afterAll(async () => {
    await app?.stop();
  });

  it('is an autostart entry that the permission commands create and remove', async () => {
    const entry = join(app.home, 'config', 'autostart', 'com.stavrel.tolvek-desktop-app.desktop');
    expect(
      replyText(await app.invoke('check_permission_status', { permission: 'autostart' })),
    ).toBe(askable);

    expect(await app.invoke('request_permission', { permission: 'autostart' })).toEqual({
      ok: true,
      value: null,
    });
    const text = readFileSync(entry, 'utf8');
    expect(text).toContain('\nName=Tolvek\n');
    expect(text).toContain(`\nExec=${process.env.TOLVEK_BINARY}\n`);
    expect(
      replyText(await app.invoke('check_permission_status', { permission: 'autostart' })),
    ).toBe(granted);

    expect(await app.invoke('set_autostart_enabled', { enabled: false })).toEqual({
      ok: true,
      value: null,
    });
    expect(existsSync(entry)).toBe(false);
  });

  it('has no gates for the screen or other windows', async () => {
    expect(
      replyText(await app.invoke('check_permission_status', { permission: 'screenrecording' })),
    ).toBe(granted);
    expect(
      replyText(await app.invoke('check_permission_status', { permission: 'accessibility' })),
    ).toBe(granted);
  });
});
