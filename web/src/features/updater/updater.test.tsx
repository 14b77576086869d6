import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../platform/fake-host';

type Update = { version: string; body?: string; date?: string } | null;

// A fake host whose updater plugin answers `update`, and whose download reports progress.
function fakeUpdaterHost(
  options: { update?: Update; failCheck?: string; failDownload?: boolean; checkMs?: number } = {},
) {
  const host = createFakeHost();
  const calls: string[] = [];
  host.invoke.mockImplementation(async (cmd, args) => {
    calls.push(cmd);
    switch (cmd) {
      case 'plugin:app|version':
        return '0.3.33';
      case 'plugin:updater|check':
        if (options.checkMs) await new Promise((resolve) => setTimeout(resolve, options.checkMs));
        if (options.failCheck) return Promise.reject(new Error(options.failCheck));
        return options.update ? { rid: 7, ...options.update } : null;
      case 'plugin:updater|download_and_install': {
        if (options.failDownload) return Promise.reject(new Error('signature verification failed'));
        const { rid } = args as { rid: number };
        // Another download's progress must not be counted.
        await host.emit('updater://progress', {
          rid: rid + 1,
          event: 'Progress',
          data: { chunkLength: 99 },
        });
        await host.emit('updater://progress', {
          rid,
          event: 'Started',
          data: { contentLength: 1000 },
        });
        await host.emit('updater://progress', {
          rid,
          event: 'Progress',
          data: { chunkLength: 500 },
        });
        await host.emit('updater://progress', { rid, event: 'Finished', data: null });
        return null;
      }
      case 'plugin:process|restart':
        return null;
      default:
        return Promise.reject(new Error(`Command ${cmd} not found`));
    }
  });
  return { host, calls };
}

async function loadUpdater(host: FakeHost | undefined) {
  installHost(host);
  const [check, download] = await Promise.all([
    import('./api/check-for-updates'),
    import('./api/download-and-install-update'),
  ]);
  return { ...check, ...download };
}

beforeEach(() => {
  localStorage.clear();
  for (const level of ['log', 'error'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  installHost(undefined);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('checkForUpdates', () => {
  it('answers a second check within five minutes from the cache; a forced one asks', async () => {
    vi.useFakeTimers({ now: 0 });
    const { host, calls } = fakeUpdaterHost({ update: { version: '0.4.0', body: 'Notes' } });
    const updater = await loadUpdater(host);
    await expect(updater.checkForUpdates()).resolves.toEqual({
      version: '0.4.0',
      notes: 'Notes',
      date: undefined,
    });
    vi.advanceTimersByTime(299_999);
    await updater.checkForUpdates();
    await updater.checkForUpdates(true);
    vi.advanceTimersByTime(300_000);
    await updater.checkForUpdates();
    expect(calls.filter((c) => c === 'plugin:updater|check')).toHaveLength(3);
  });

  it('does not cache "up to date"', async () => {
    const { host, calls } = fakeUpdaterHost({ update: null });
    const updater = await loadUpdater(host);
    await updater.checkForUpdates();
    await updater.checkForUpdates();
    expect(calls.filter((c) => c === 'plugin:updater|check')).toHaveLength(2);
  });

  it('wraps a failure', async () => {
    const { host } = fakeUpdaterHost({ failCheck: 'url not allowed on the configured scope: x' });
    const updater = await loadUpdater(host);
    await expect(updater.checkForUpdates()).rejects.toThrow(
      'Update check failed: url not allowed on the configured scope: x',
    );
  });

  it('does nothing in a browser, and refuses to download there', async () => {
    const updater = await loadUpdater(undefined);
    await expect(updater.checkForUpdates()).resolves.toBeNull();
    await expect(updater.downloadAndInstallUpdate(() => {})).rejects.toThrow(
      'Updates not available in browser mode',
    );
  });

  it('reports download progress from the plugin events', async () => {
    const { host } = fakeUpdaterHost({ update: { version: '0.4.0' } });
    const updater = await loadUpdater(host);
    const progress = vi.fn();
    await updater.downloadAndInstallUpdate(progress);
    expect(progress.mock.calls.map(([p]) => p as unknown)).toEqual([
      { percent: 0, downloaded: 0, total: 1000 },
      { percent: 50, downloaded: 500, total: 1000 },
      { percent: 100, downloaded: 1000, total: 1000 },
    ]);
    // The one chunk passed two quarters: both are logged.
    const lines = vi
      .mocked(console.log)
      .mock.calls.map(([line]) => String(line))
      .filter((line) => line.startsWith('[OTA] Download progress'));
    expect(lines).toEqual(['[OTA] Download progress: 25%', '[OTA] Download progress: 50%']);
  });

  it('refuses to download when there is no update', async () => {
    const { host } = fakeUpdaterHost({ update: null });
    const updater = await loadUpdater(host);
    await expect(updater.downloadAndInstallUpdate(() => {})).rejects.toThrow('No update available');
  });
});

describe('update card', () => {
  async function mountCard(host: FakeHost | undefined) {
    installHost(host);
    const { UpdateCard } = await import('./components/UpdateCard');
    const activity = await import('../../lib/recording-activity');
    const { QueryClientProvider } = await import('@tanstack/react-query');
    const { testQueryClient } = await import('../../test/query-client');
    const queryClient = testQueryClient();
    vi.useFakeTimers();
    const view = render(
      <QueryClientProvider client={queryClient}>
        <UpdateCard />
      </QueryClientProvider>,
    );
    const mountAnother = () =>
      view.rerender(
        <QueryClientProvider client={queryClient}>
          <UpdateCard />
          <UpdateCard />
        </QueryClientProvider>,
      );
    return { ...activity, mountAnother };
  }
  const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

  it('stays silent when the automatic check finds nothing', async () => {
    const { host, calls } = fakeUpdaterHost({ update: null });
    await mountCard(host);
    await advance(3_000);
    expect(calls).toContain('plugin:updater|check');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('installs a found update and restarts after the countdown', async () => {
    const { host, calls } = fakeUpdaterHost({ update: { version: '0.4.0' } });
    await mountCard(host);
    await advance(2_999);
    expect(screen.queryByText('Update Tolvek')).toBeNull();
    await advance(1);
    expect(screen.getByText('Update Tolvek')).toBeTruthy();
    expect(screen.getByText('Version 0.4.0')).toBeTruthy();

    fireEvent.click(screen.getByText('Update Now'));
    await advance(0);
    expect(screen.getByText('Update Ready')).toBeTruthy();
    await advance(4_950);
    expect(calls).not.toContain('plugin:process|restart');
    await advance(100);
    expect(calls.filter((c) => c === 'plugin:process|restart')).toHaveLength(1);
  });

  it('waits for a running recording to end before restarting', async () => {
    const { host, calls } = fakeUpdaterHost({ update: { version: '0.4.0' } });
    const activity = await mountCard(host);
    act(() => activity.setRecordingBusy(true));
    await advance(3_000);
    fireEvent.click(screen.getByText('Update Now'));
    await advance(0);
    await advance(6_000);
    expect(calls).not.toContain('plugin:process|restart');
    expect(
      screen.getByText('Tolvek will restart to apply the update when your recording ends.'),
    ).toBeTruthy();
    act(() => activity.setRecordingBusy(false));
    await advance(0);
    expect(calls).toContain('plugin:process|restart');
  });

  it('shows a failed download with the retry text, and retries', async () => {
    const { host, calls } = fakeUpdaterHost({ update: { version: '0.4.0' }, failDownload: true });
    await mountCard(host);
    await advance(3_000);
    fireEvent.click(screen.getByText('Update Now'));
    await advance(0);
    expect(screen.getByText('Update Failed')).toBeTruthy();
    expect(screen.getByText('Something went wrong. Please try again.')).toBeTruthy();
    fireEvent.click(screen.getByText('Try Again'));
    await advance(0);
    expect(calls.filter((c) => c === 'plugin:updater|download_and_install')).toHaveLength(2);
  });

  it('answers the menu: up to date for three seconds, even with automatic checks off', async () => {
    localStorage.setItem('tolvek-auto-check-updates', 'false');
    const { host, calls } = fakeUpdaterHost({ update: null });
    await mountCard(host);
    await advance(5_000);
    expect(calls).not.toContain('plugin:updater|check');

    await act(() => host.emit('check-for-updates'));
    await advance(0);
    expect(screen.getByText("You're up to date!")).toBeTruthy();
    await advance(3_000);
    await advance(300);
    expect(screen.queryByText("You're up to date!")).toBeNull();
  });

  it('answers a menu check that overlaps the automatic one, with one request for both', async () => {
    const { host, calls } = fakeUpdaterHost({ update: null, checkMs: 1_000 });
    await mountCard(host);
    await advance(3_000);
    await act(() => host.emit('check-for-updates'));
    expect(screen.getByText('Checking for updates...')).toBeTruthy();
    await advance(1_000);
    expect(screen.getByText("You're up to date!")).toBeTruthy();
    expect(calls.filter((c) => c === 'plugin:updater|check')).toHaveLength(1);
  });

  it('in a build without an update key: a quiet automatic check, and the menu says why', async () => {
    const { host, calls } = fakeUpdaterHost({
      failCheck: 'Updates are not available in this build',
    });
    await mountCard(host);
    await advance(3_000);
    await advance(300);
    expect(screen.queryByText(/not available/)).toBeNull();
    expect(console.error).not.toHaveBeenCalled();

    // Said once, as an answer and not a failure: nothing to retry, and it goes by itself.
    await act(() => host.emit('check-for-updates'));
    await advance(0);
    expect(screen.getByRole('status').textContent).toBe('Updates are not available in this build');
    expect(screen.queryByText('Update Failed')).toBeNull();
    expect(screen.queryByText('Try Again')).toBeNull();
    await advance(3_000);
    await advance(300);
    expect(screen.queryByText(/not available/)).toBeNull();
    expect(calls.filter((c) => c === 'plugin:updater|download_and_install')).toHaveLength(0);
    expect(console.error).not.toHaveBeenCalled();
  });

  it.each([
    { answer: "You're up to date!", options: { update: null } },
    {
      answer: 'Updates are not available in this build',
      options: { failCheck: 'Updates are not available in this build' },
    },
  ])(
    'fades the menu\'s answer "$answer" out as itself, never as an empty update card',
    async ({ answer, options }) => {
      localStorage.setItem('tolvek-auto-check-updates', 'false');
      const { host } = fakeUpdaterHost(options);
      await mountCard(host);
      await act(() => host.emit('check-for-updates'));
      await advance(0);
      expect(screen.getByRole('status').textContent).toBe(answer);
      await advance(3_000);
      await advance(100);
      expect(screen.queryByRole('dialog')).toBeNull();
      expect(screen.getByRole('status').textContent).toBe(answer);
      await advance(200);
      expect(screen.queryByRole('status')).toBeNull();
    },
  );

  it('after Dismiss skips automatic checks until a manual one', async () => {
    const { host, calls } = fakeUpdaterHost({ update: { version: '0.4.0' } });
    const { mountAnother } = await mountCard(host);
    await advance(3_000);
    fireEvent.click(screen.getByLabelText('Dismiss'));
    await advance(300);
    expect(screen.queryByText('Update Tolvek')).toBeNull();

    // A second page's card: its automatic check is skipped.
    mountAnother();
    await advance(3_000);
    expect(calls.filter((c) => c === 'plugin:updater|check')).toHaveLength(1);

    await act(() => host.emit('check-for-updates'));
    await advance(0);
    expect(screen.getAllByText('Update Tolvek').length).toBeGreaterThan(0);
  });
});
