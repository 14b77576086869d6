import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../platform/fake-host';

vi.mock('../library/useActiveRecordings', () => ({
  useActiveRecordings: () => ({ list: { recordings: [] } }),
}));

const user = {
  uid: 'u1',
  email: 'ada@example.com',
  displayName: null,
  photoURL: null,
  imageUrl: null,
  profileImageUrl: null,
  provider: 'google' as const,
};

// Mounts the overview the way the main page does: inside the meeting logic (desktop only)
// and the signed-in user's context. `check` answers the updater plugin's check.
async function mount(host: FakeHost | undefined, check?: () => Promise<unknown>) {
  host?.invoke.mockImplementation((cmd: string) => {
    if (cmd === 'plugin:app|version') return Promise.resolve('0.3.33');
    if (cmd === 'plugin:updater|check') return check ? check() : Promise.resolve(null);
    return Promise.resolve(null);
  });
  installHost(host);
  const { SettingsOverview } = await import('./SettingsOverview');
  const { AuthContext } = await import('../../lib/auth/useAuth');
  const { MeetingDetectionProvider } =
    await import('../../features/meetings/components/MeetingDetectionProvider');
  const { Toaster } = await import('sonner');
  const { QueryClientProvider } = await import('@tanstack/react-query');
  const { testQueryClient } = await import('../../test/query-client');
  const auth = { user, loading: false, error: null } as unknown as Parameters<
    typeof AuthContext.Provider
  >[0]['value'];
  const page = (
    <QueryClientProvider client={testQueryClient()}>
      <AuthContext.Provider value={auth}>
        <SettingsOverview />
        <Toaster />
      </AuthContext.Provider>
    </QueryClientProvider>
  );
  render(
    host ? (
      <MeetingDetectionProvider ready={false} userId="u1">
        {page}
      </MeetingDetectionProvider>
    ) : (
      page
    ),
  );
  await act(async () => {});
}

const switchOf = (name: string) => screen.getByRole('switch', { name });

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(async () => {
  const { toast } = await import('sonner');
  act(() => {
    toast.dismiss();
  });
  installHost(undefined);
  vi.restoreAllMocks();
});

describe('settings overview', () => {
  it('shows the account by its initial, and in a browser leaves out the desktop cards', async () => {
    await mount(undefined);
    expect(screen.getByText('A')).toBeInTheDocument();
    expect(screen.getByText('ada@example.com')).toBeInTheDocument();
    expect(screen.getByText('Bulk Export')).toBeInTheDocument();
    expect(screen.queryByText('Recording')).toBeNull();
    expect(screen.queryByText('Application')).toBeNull();
  });

  it.each([
    [null, true],
    ['false', false],
    ['true', true],
  ])(
    'starts the auto-check switch from the stored %s and stores each change',
    async (stored, on) => {
      if (stored !== null) localStorage.setItem('tolvek-auto-check-updates', stored);
      await mount(createFakeHost());
      expect(switchOf('Auto-check Updates')).toHaveAttribute('aria-checked', String(on));
      fireEvent.click(switchOf('Auto-check Updates'));
      expect(switchOf('Auto-check Updates')).toHaveAttribute('aria-checked', String(!on));
      expect(localStorage.getItem('tolvek-auto-check-updates')).toBe(String(!on));
    },
  );

  it('turning detection off disables Auto Record and stores both switches where the meeting logic reads them', async () => {
    await mount(createFakeHost());
    fireEvent.click(switchOf('Auto Record'));
    expect(localStorage.getItem('tolvek-meeting-auto-record-enabled')).toBe('true');
    expect(screen.getByText('Start recording when a meeting is detected')).toBeInTheDocument();

    fireEvent.click(switchOf('Meeting Detection'));
    expect(localStorage.getItem('tolvek-meeting-detection-enabled')).toBe('false');
    expect(switchOf('Auto Record')).toBeDisabled();
    expect(screen.getByText('Enable meeting detection first')).toBeInTheDocument();
  });

  it('shows the version, and a found update as a badge and a toast', async () => {
    await mount(createFakeHost(), () => Promise.resolve({ rid: 1, version: '9.1.0' }));
    await waitFor(() =>
      expect(screen.getByTestId('app-version')).toHaveTextContent('Version 0.3.33'),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Check for Updates' }));
    expect(await screen.findByText('v9.1.0 available')).toBeInTheDocument();
    expect(await screen.findByText('Update available: v9.1.0')).toBeInTheDocument();
  });

  it('runs one check at a time and says when the app is up to date', async () => {
    let answer: (value: null) => void = () => {};
    const check = vi.fn(() => new Promise<null>((resolve) => (answer = resolve)));
    await mount(createFakeHost(), check);
    fireEvent.click(screen.getByRole('button', { name: 'Check for Updates' }));
    const busy = screen.getByRole('button', { name: 'Checking...' });
    expect(busy).toBeDisabled();
    fireEvent.click(busy);
    await waitFor(() => expect(check).toHaveBeenCalled());
    await act(() => {
      answer(null);
      return Promise.resolve();
    });
    expect(check).toHaveBeenCalledTimes(1);
    expect(await screen.findByText("You're on the latest version")).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Check for Updates' })).toBeEnabled();
  });

  it('reports a failed check', async () => {
    await mount(createFakeHost(), () => Promise.reject(new Error('offline')));
    fireEvent.click(screen.getByRole('button', { name: 'Check for Updates' }));
    expect(await screen.findByText('Failed to check for updates')).toBeInTheDocument();
    expect(console.error).toHaveBeenCalledWith(
      '[Settings] Update check failed:',
      expect.any(Error),
    );
    expect(screen.queryByText(/ available$/)).toBeNull();
  });
});
