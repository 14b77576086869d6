import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../platform/fake-host';
import type { PermissionsContextValue } from './hooks/usePermissions';

type Status = 'granted' | 'denied' | 'notdetermined' | 'restricted';

/** A check answers `status`, asking with can_request/requires_settings as the host would. */
function answer(status: Status) {
  return {
    status,
    can_request: status === 'notdetermined',
    requires_settings: status === 'denied' || status === 'restricted',
  };
}

interface Script {
  platform?: string;
  /** Answers of successive checks; the last one repeats. A function may answer later or fail. */
  checks?: (Status | (() => Promise<unknown>))[];
  fail?: Partial<Record<string, string>>;
}

function permissionHost(script: Script = {}) {
  const host = createFakeHost();
  const checks = [...(script.checks ?? ['notdetermined'])];
  host.invoke.mockImplementation((cmd) => {
    if (script.fail?.[cmd]) return Promise.reject(new Error(script.fail[cmd]));
    switch (cmd) {
      case 'get_platform_info':
        return Promise.resolve({
          name: script.platform ?? 'linux',
          version: '12',
          display_name: '',
        });
      case 'check_permission_status': {
        const next = (checks.length > 1 ? checks.shift() : checks[0])!;
        return typeof next === 'function' ? next() : Promise.resolve(answer(next));
      }
      default:
        return Promise.resolve(null);
    }
  });
  return host;
}

/** A host whose first check answers only when released; later ones answer "notdetermined". */
function firstCheckHeld() {
  let release: (value: unknown) => void = () => {};
  let first = true;
  const host = permissionHost({
    checks: [
      () => {
        if (!first) return Promise.resolve(answer('notdetermined'));
        first = false;
        return new Promise((resolve) => (release = resolve));
      },
    ],
  });
  return { host, release: (value: unknown) => release(value) };
}

const checkCount = (host: FakeHost) =>
  host.invoke.mock.calls.filter(([cmd]) => cmd === 'check_permission_status').length;

/** Mounts the provider (in the desktop when `host` is given) and hands out its live value. */
async function mountProvider(host?: FakeHost) {
  installHost(host);
  const { PermissionsProvider } = await import('./components/PermissionsProvider');
  const { usePermissions } = await import('./hooks/usePermissions');
  const latest: { value: PermissionsContextValue | null } = { value: null };
  function Probe() {
    latest.value = usePermissions();
    return null;
  }
  const view = render(
    <PermissionsProvider>
      <Probe />
    </PermissionsProvider>,
  );
  await act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });
  return { view, get: () => latest.value! };
}

const tick = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });

beforeEach(() => {
  vi.useFakeTimers({ now: 0 });
  for (const level of ['log', 'error', 'warn'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  installHost(undefined);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('polling after a request', () => {
  it.each([
    {
      name: 'a grant ends it at the tick that reads it',
      before: 'notdetermined' as const,
      checks: ['notdetermined', 'notdetermined', 'granted'] as Status[],
      checksUntilStop: 3,
    },
    {
      name: 'a first "denied" ends it when the status was something else before',
      before: 'notdetermined' as const,
      checks: ['notdetermined', 'denied'] as Status[],
      checksUntilStop: 2,
    },
    {
      name: 'a "denied" that was already the answer does not end it; "granted" does',
      before: 'denied' as const,
      checks: ['denied', 'denied', 'denied', 'granted'] as Status[],
      checksUntilStop: 4,
    },
    {
      name: 'an unanswered request ends after 30 s, having checked every 2 s',
      before: 'denied' as const,
      checks: ['denied'] as Status[],
      checksUntilStop: 15,
    },
    {
      name: 'opening the settings of a granted permission ends at the first tick',
      before: 'granted' as const,
      checks: ['granted'] as Status[],
      checksUntilStop: 1,
      settings: true,
    },
  ])('$name', async ({ before, checks, checksUntilStop, settings }) => {
    const host = permissionHost({ checks });
    const { get } = await mountProvider(host);
    await act(() =>
      settings
        ? get().openSettings('microphone', before)
        : get().requestPermission('microphone', before),
    );
    expect(host.invoke).toHaveBeenCalledWith(
      settings ? 'open_system_settings' : 'request_permission',
      { permission: 'microphone' },
    );
    expect(get().permissions.microphone.isRequesting).toBe(true);

    for (let n = 1; n < checksUntilStop; n++) {
      await tick(2_000);
      expect(checkCount(host)).toBe(n);
      expect(get().permissions.microphone.isRequesting).toBe(true);
    }
    // The last check, or (after 30 s) the tick that finds the time is up.
    await tick(checksUntilStop === 15 ? 4_000 : 2_000);
    expect(checkCount(host)).toBe(checksUntilStop);
    expect(get().permissions.microphone.isRequesting).toBe(false);

    await tick(20_000);
    expect(checkCount(host)).toBe(checksUntilStop);
  });

  it('checks the status silently: the switch never shows "checking" during a poll', async () => {
    const host = permissionHost({ checks: ['notdetermined', 'granted'] });
    const { get } = await mountProvider(host);
    await act(() => get().requestPermission('accessibility', 'notdetermined'));
    const seen: string[] = [];
    for (let i = 0; i < 2; i++) {
      await tick(2_000);
      seen.push(get().permissions.accessibility.status);
    }
    expect(seen).toEqual(['notdetermined', 'granted']);
  });

  it('never polls screen recording', async () => {
    const host = permissionHost();
    const { get } = await mountProvider(host);
    await act(() => get().requestPermission('screenrecording'));
    expect(get().permissions.screenrecording.isRequesting).toBe(false);
    await tick(10_000);
    expect(checkCount(host)).toBe(0);
  });

  it('keeps polling through a failing check, and says so', async () => {
    let calls = 0;
    const host = permissionHost({
      checks: [
        () =>
          ++calls === 1
            ? Promise.reject(new Error('probe gone'))
            : Promise.resolve(answer('granted')),
      ],
    });
    const { get } = await mountProvider(host);
    await act(() => get().requestPermission('microphone', 'notdetermined'));
    await tick(2_000);
    expect(console.error).toHaveBeenCalledWith('Poll error for microphone:', expect.any(Error));
    expect(get().permissions.microphone.isRequesting).toBe(true);
    await tick(2_000);
    expect(get().permissions.microphone.status).toBe('granted');
    expect(get().permissions.microphone.isRequesting).toBe(false);
  });

  it('ignores the late answer of a poll that a newer request replaced', async () => {
    const { host, release } = firstCheckHeld();
    const { get } = await mountProvider(host);
    await act(() => get().requestPermission('microphone', 'notdetermined'));
    await tick(2_000); // the first poll's check is out
    await act(() => get().requestPermission('microphone', 'notdetermined'));
    await act(async () => {
      release(answer('denied'));
      await vi.advanceTimersByTimeAsync(0);
    });
    // The answer still counts as the newest status, but it belongs to the old poll.
    expect(get().permissions.microphone.status).toBe('denied');
    expect(get().permissions.microphone.isRequesting).toBe(true);
    await tick(2_000);
    expect(checkCount(host)).toBe(2);
    expect(get().permissions.microphone.isRequesting).toBe(true);
  });

  it('ignores the late answer of a poll check that a newer check overtook', async () => {
    const { host, release } = firstCheckHeld();
    const { get } = await mountProvider(host);
    await act(() => get().requestPermission('microphone', 'notdetermined'));
    await tick(2_000); // the poll's check is out
    await act(() => get().checkPermission('microphone', true));
    await act(async () => {
      release(answer('denied'));
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(get().permissions.microphone.status).toBe('notdetermined');
    expect(get().permissions.microphone.isRequesting).toBe(true);
  });

  it('at most one poll per type runs: a second request restarts the clock', async () => {
    const host = permissionHost({ checks: ['notdetermined'] });
    const { get } = await mountProvider(host);
    await act(() => get().requestPermission('microphone', 'denied'));
    await tick(20_000);
    await act(() => get().requestPermission('microphone', 'denied'));
    await tick(30_000);
    expect(checkCount(host)).toBe(10 + 15);
    expect(get().permissions.microphone.isRequesting).toBe(true);
    await tick(2_000);
    expect(get().permissions.microphone.isRequesting).toBe(false);
  });

  it('stopAllPolling and unmounting end every poll', async () => {
    const host = permissionHost({ checks: ['notdetermined'] });
    const { view, get } = await mountProvider(host);
    await act(() => get().requestPermission('microphone'));
    await act(() => get().openSettings('accessibility'));
    await tick(2_000);
    expect(checkCount(host)).toBe(2);
    act(() => get().stopAllPolling());
    expect(get().permissions.microphone.isRequesting).toBe(false);
    expect(get().permissions.accessibility.isRequesting).toBe(false);
    await tick(10_000);
    expect(checkCount(host)).toBe(2);

    await act(() => get().requestPermission('microphone'));
    view.unmount();
    await tick(10_000);
    expect(checkCount(host)).toBe(2);
  });

  it('a failed request stores its text and waits for nothing', async () => {
    const host = permissionHost({ fail: { request_permission: 'Failed to enable auto-start: x' } });
    const { get } = await mountProvider(host);
    await act(() => get().requestPermission('autostart'));
    expect(get().permissions.autostart).toMatchObject({
      isRequesting: false,
      error: 'Failed to enable auto-start: x',
    });
    expect(console.error).toHaveBeenCalledWith(
      'Failed to request autostart permission:',
      expect.anything(),
    );
    await tick(10_000);
    expect(checkCount(host)).toBe(0);
  });
});

describe('checks', () => {
  it('a visible check shows "checking"; an older check answering late changes nothing', async () => {
    let release: (value: unknown) => void = () => {};
    let first = true;
    const host = permissionHost({
      checks: [
        () => {
          if (!first) return Promise.resolve(answer('granted'));
          first = false;
          return new Promise((resolve) => (release = resolve));
        },
      ],
    });
    const { get } = await mountProvider(host);
    let older: Promise<unknown> = Promise.resolve();
    act(() => {
      older = get().checkPermission('microphone');
    });
    expect(get().permissions.microphone.status).toBe('checking');
    await act(() => get().checkPermission('microphone', true));
    expect(get().permissions.microphone.status).toBe('granted');
    await act(async () => {
      release(answer('denied'));
      await expect(older).resolves.toMatchObject({ status: 'denied' });
    });
    expect(get().permissions.microphone.status).toBe('granted');
  });

  it('a failed check shows "error" with the text and passes the failure on', async () => {
    const host = permissionHost({ fail: { check_permission_status: 'probe crashed' } });
    const { get } = await mountProvider(host);
    await act(() =>
      expect(get().checkPermission('accessibility')).rejects.toThrow('probe crashed'),
    );
    expect(get().permissions.accessibility).toMatchObject({
      status: 'error',
      error: 'probe crashed',
    });
    expect(console.error).toHaveBeenCalledWith(
      'Failed to check accessibility permission:',
      expect.anything(),
    );
  });

  it('in a browser every permission is granted and nothing is asked', async () => {
    const { get } = await mountProvider(undefined);
    expect(get().platform).toEqual({ name: 'browser', version: '', display_name: 'Browser' });
    expect(get().loading).toBe(false);
    await expect(get().checkPermission('microphone')).resolves.toEqual({
      status: 'granted',
      can_request: false,
      requires_settings: false,
    });
    expect(get().permissions.microphone.status).toBe('notdetermined');
    expect(get().hasCriticalPermissions()).toBe(true);
    expect(get().getMissingCriticalPermissions()).toEqual([]);
  });
});

describe('required permissions', () => {
  it.each([
    { platform: 'linux', granted: [], missing: ['microphone'] },
    { platform: 'linux', granted: ['microphone'], missing: [] },
    { platform: 'macos', granted: ['microphone'], missing: ['accessibility'] },
    { platform: 'macos', granted: ['microphone', 'accessibility'], missing: [] },
    { platform: 'windows', granted: [], missing: [] },
  ])(
    'on $platform with $granted granted, misses $missing',
    async ({ platform, granted, missing }) => {
      const host = permissionHost({ platform, checks: ['granted'] });
      const { get } = await mountProvider(host);
      expect(get().platform?.name).toBe(platform);
      for (const type of granted) await act(() => get().checkPermission(type as 'microphone'));
      expect(get().getMissingCriticalPermissions()).toEqual(missing);
      expect(get().hasCriticalPermissions()).toBe(missing.length === 0);
    },
  );

  it('without platform information the desktop still needs the microphone', async () => {
    const host = permissionHost({ fail: { get_platform_info: 'no' } });
    const { get } = await mountProvider(host);
    expect(get().loading).toBe(false);
    expect(get().platform).toBeNull();
    expect(get().getMissingCriticalPermissions()).toEqual(['microphone']);
    expect(console.error).toHaveBeenCalledWith('Failed to load platform info:', expect.anything());
  });
});
