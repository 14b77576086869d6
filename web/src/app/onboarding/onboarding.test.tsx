import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../../platform/fake-host';
import { ada, currentPage, renderApp } from '../../test/render-app';

type Status = 'granted' | 'denied' | 'notdetermined';

/** A desktop whose permissions answer from `statuses`, which the test may change. */
function desktop(platform: string, statuses: Record<string, Status>) {
  const host = createFakeHost();
  host.invoke.mockImplementation((cmd, args) => {
    const permission = (args as { permission?: string } | undefined)?.permission ?? '';
    switch (cmd) {
      case 'get_platform_info':
        return Promise.resolve({ name: platform, version: '1', display_name: platform });
      case 'check_permission_status': {
        const status = statuses[permission] ?? 'granted';
        return Promise.resolve({
          status,
          can_request: status === 'notdetermined',
          requires_settings: status === 'denied',
        });
      }
      default:
        return Promise.resolve(null);
    }
  });
  return host;
}

const settle = (ms = 0) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });

// The real clock, kept before the tests fake it: loading a page's code takes real turns.
const realSetTimeout = globalThis.setTimeout;
const realTurn = () => new Promise((resolve) => realSetTimeout(resolve, 10));

/**
 * Lets the clock run in small steps until the library is shown. Its page's code arrives
 * over a few turns of the real clock (the module loader's own), slower on a busy machine,
 * so each step also gives the real clock a turn; the fake clock moves 200 ms at most.
 */
async function settleOnLibrary() {
  for (let step = 0; step < 200 && currentPage() !== 'app-home'; step++) {
    await settle(step < 20 ? 10 : 0);
    await realTurn();
  }
}

async function openOnboarding(host: ReturnType<typeof desktop> | undefined, url = '/#/onboarding') {
  // The pages load their code on first use; loaded here, they are ready within the fake clock.
  await import('./OnboardingPage');
  await import('../placeholder-pages');
  await renderApp({ host, user: ada, url });
  const { analytics } = await import('../../lib/analytics/analytics');
  const track = vi.spyOn(analytics, 'track');
  await settle();
  await settle();
  return track;
}

const goNext = () => screen.getByRole('button', { name: 'Awesome! Go next.' });
const row = (name: RegExp) => screen.getByRole('switch', { name });

beforeEach(() => {
  vi.useFakeTimers({ now: 0 });
  localStorage.clear();
  for (const level of ['log', 'error', 'warn'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  installHost(undefined);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('onboarding on Linux', () => {
  it('asks for the microphone only; a denied one opens its settings, and the grant is noticed', async () => {
    const statuses: Record<string, Status> = { microphone: 'denied' };
    const host = desktop('linux', statuses);
    const track = await openOnboarding(host);

    expect(currentPage()).toBe('onboarding');
    expect(screen.getAllByRole('switch')).toHaveLength(1);
    expect(row(/microphone/)).toHaveAttribute('aria-checked', 'false');
    expect(goNext()).toBeDisabled();

    fireEvent.click(row(/microphone/));
    await settle();
    expect(host.invoke).toHaveBeenCalledWith('open_system_settings', { permission: 'microphone' });
    expect(host.invoke).not.toHaveBeenCalledWith('request_permission', expect.anything());
    expect(
      track.mock.calls.map(([event, props]) => [event, props?.permission_type, props?.status]),
    ).toEqual(
      expect.arrayContaining([
        ['permission_requested', 'microphone', undefined],
        ['permission_settings_opened', 'microphone', 'denied'],
      ]),
    );
    expect(row(/microphone/)).toBeDisabled();
    expect(screen.getByText('Checking permission...')).toBeInTheDocument();

    // The user allows it in the settings; the next poll notices.
    statuses.microphone = 'granted';
    await settle(2_000);
    expect(row(/microphone/)).toHaveAttribute('aria-checked', 'true');
    expect(row(/microphone/)).toBeEnabled();

    fireEvent.click(goNext());
    await settleOnLibrary();
    expect(localStorage.getItem('hasCompletedOnboarding')).toBe('true');
    expect(window.location.hash).toBe('#/app');
    expect(currentPage()).toBe('app-home');
    expect(track).toHaveBeenCalledWith('onboarding_completed', {
      permissions_granted: ['microphone'],
      permissions_denied: [],
    });
  });

  it('stays on onboarding while the microphone is denied', async () => {
    const host = desktop('linux', { microphone: 'denied' });
    await openOnboarding(host);
    fireEvent.click(row(/microphone/));
    await settle(40_000);
    expect(row(/microphone/)).toBeEnabled();
    expect(row(/microphone/)).toHaveAttribute('aria-checked', 'false');
    expect(goNext()).toBeDisabled();
    expect(currentPage()).toBe('onboarding');
  });

  it('starts once per visit with one step', async () => {
    const track = await openOnboarding(desktop('linux', { microphone: 'granted' }));
    expect(track.mock.calls.filter(([event]) => event === 'onboarding_started')).toEqual([
      ['onboarding_started', { total_steps: 1 }],
    ]);
  });
});

describe('onboarding on macOS', () => {
  it('asks for the microphone and accessibility; an undecided one gets the system prompt', async () => {
    const statuses: Record<string, Status> = {
      microphone: 'granted',
      accessibility: 'notdetermined',
    };
    const host = desktop('macos', statuses);
    const track = await openOnboarding(host);
    expect(screen.getAllByRole('switch')).toHaveLength(2);
    expect(track).toHaveBeenCalledWith('onboarding_started', { total_steps: 2 });
    expect(goNext()).toBeDisabled();

    fireEvent.click(row(/accessibility/));
    await settle();
    expect(host.invoke).toHaveBeenCalledWith('request_permission', { permission: 'accessibility' });
    statuses.accessibility = 'granted';
    await settle(500);
    expect(track).toHaveBeenCalledWith('permission_granted', {
      permission_type: 'accessibility',
      status: 'granted',
    });
    expect(row(/accessibility/)).toHaveAttribute('aria-checked', 'true');
    expect(goNext()).toBeEnabled();
  });

  it('a granted row opens its settings so the user can take it back', async () => {
    const host = desktop('macos', { microphone: 'granted', accessibility: 'granted' });
    const track = await openOnboarding(host);
    fireEvent.click(row(/microphone/));
    await settle();
    expect(host.invoke).toHaveBeenCalledWith('open_system_settings', { permission: 'microphone' });
    expect(track).toHaveBeenCalledWith('permission_settings_opened', {
      permission_type: 'microphone',
      status: 'granted',
    });
    // Still granted at the first tick: the wait ends there.
    await settle(2_000);
    expect(row(/microphone/)).toBeEnabled();
  });
});

describe('passing through', () => {
  it('a user who finished onboarding and has everything granted goes on to the app', async () => {
    localStorage.setItem('hasCompletedOnboarding', 'true');
    await openOnboarding(desktop('linux', { microphone: 'granted' }));
    await settleOnLibrary();
    expect(window.location.hash).toBe('#/app');
    expect(currentPage()).toBe('app-home');
  });

  it('a user who finished onboarding but lost the microphone is led back to it', async () => {
    localStorage.setItem('hasCompletedOnboarding', 'true');
    await openOnboarding(desktop('linux', { microphone: 'denied' }), '/#/app/tasks');
    await settle();
    expect(window.location.hash).toBe('#/onboarding');
    expect(row(/microphone/)).toHaveAttribute('aria-checked', 'false');
  });

  it('a browser needs no onboarding', async () => {
    await openOnboarding(undefined, '/onboarding');
    await settleOnLibrary();
    expect(window.location.pathname).toBe('/app');
    expect(currentPage()).toBe('app-home');
  });
});
