import { QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { identityProvider, setIdentityProvider } from '../../lib/identity';
import { createFakeIdentity } from '../../test/fake-identity';
import { sendOtp } from '../../features/auth/api/send-otp';
import { verifyOtp } from '../../features/auth/api/verify-otp';
import { AuthContext, type AuthContextValue, type SignedInUser } from '../../lib/auth/useAuth';
import { SignInPage } from './SignInPage';
import { testQueryClient } from '../../test/query-client';

vi.mock('../../features/auth/api/send-otp', async (original) => {
  const sendOtp = vi.fn();
  const { stubMutationHook } = await import('../../test/stub-mutation');
  return {
    ...(await original<typeof import('../../features/auth/api/send-otp')>()),
    sendOtp,
    useSendOtp: stubMutationHook(sendOtp),
  };
});
vi.mock('../../features/auth/api/verify-otp', async (original) => {
  type Verify = typeof import('../../features/auth/api/verify-otp').verifyOtp;
  const verifyOtp = vi.fn<Verify>();
  const { stubMutationHook } = await import('../../test/stub-mutation');
  return {
    ...(await original<typeof import('../../features/auth/api/verify-otp')>()),
    verifyOtp,
    useVerifyOtp: stubMutationHook(({ email, otp }: { email: string; otp: string }) =>
      verifyOtp(email, otp),
    ),
  };
});

/** The page at "/login" with the given account state, beside the pages it sends users to. */
function pageTree(
  Page: typeof SignInPage,
  Context: typeof AuthContext,
  auth: Partial<AuthContextValue>,
) {
  const value: AuthContextValue = {
    user: null,
    loading: false,
    error: null,
    signInWithGoogle: vi.fn(() => Promise.resolve()),
    signInWithApple: vi.fn(() => Promise.resolve()),
    signOut: vi.fn(() => Promise.resolve()),
    ...auth,
  };
  return (
    <QueryClientProvider client={testQueryClient()}>
      <Context.Provider value={value}>
        <MemoryRouter initialEntries={['/login']}>
          <Routes>
            <Route path="/login" element={<Page />} />
            <Route path="/app" element={<p>library</p>} />
            <Route path="/onboarding" element={<p>onboarding</p>} />
          </Routes>
        </MemoryRouter>
      </Context.Provider>
    </QueryClientProvider>
  );
}

const renderPage = (auth: Partial<AuthContextValue> = {}) =>
  render(pageTree(SignInPage, AuthContext, auth));

const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const button = (name: string) => screen.getByRole('button', { name });
const digits = () =>
  [1, 2, 3, 4, 5, 6].map((n) => screen.getByLabelText<HTMLInputElement>(`Digit ${n}`));

async function toCodeStage() {
  vi.mocked(sendOtp).mockResolvedValueOnce({ success: true, message: 'sent', expiresIn: 600 });
  fireEvent.click(button('Via Email'));
  fireEvent.change(screen.getByLabelText('Email'), { target: { value: ' Ada@Example.com ' } });
  fireEvent.click(button('Send Code'));
  await tick(0);
  expect(sendOtp).toHaveBeenCalledWith('ada@example.com');
  screen.getByText('Enter OTP');
}

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: false });
  localStorage.clear();
  setIdentityProvider(createFakeIdentity().provider);
  vi.mocked(sendOtp).mockReset();
  vi.mocked(verifyOtp).mockReset();
  for (const level of ['log', 'error'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
const cleanups: (() => void)[] = [];
afterEach(() => {
  for (const cleanup of cleanups.splice(0)) cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('sign-in page', () => {
  /** The page loaded fresh, in the desktop when asked, with the given account state. */
  async function renderFresh(desktop: boolean, auth: Partial<AuthContextValue>) {
    vi.resetModules();
    const { createFakeHost, installHost } = await import('../../platform/fake-host');
    const host = desktop ? createFakeHost() : undefined;
    installHost(host);
    const fresh = await import('./SignInPage');
    const { AuthContext: FreshContext } = await import('../../lib/auth/useAuth');
    const { rerender } = render(pageTree(fresh.SignInPage, FreshContext, auth));
    cleanups.push(() => installHost(undefined));
    await tick(0);
    /** The same page with the account state changed to `next`. */
    const changeAuth = (next: Partial<AuthContextValue>) =>
      rerender(pageTree(fresh.SignInPage, FreshContext, { ...auth, ...next }));
    return { host, changeAuth };
  }

  it("answers the menu's update check past the first stage too", async () => {
    const host = (await renderFresh(true, {})).host!;
    host.invoke.mockImplementation((cmd) =>
      Promise.resolve(cmd === 'plugin:app|version' ? '0.3.0' : null),
    );
    fireEvent.click(button('Via Email'));
    screen.getByText('Enter your email');
    await act(() => host.emit('check-for-updates'));
    await tick(0);
    expect(screen.getByRole('status').textContent).toBe("You're up to date!");
  });

  it.each([
    { name: 'in a browser', desktop: false, onboarded: false, lands: 'library' },
    {
      name: 'in the desktop before onboarding',
      desktop: true,
      onboarded: false,
      lands: 'onboarding',
    },
    { name: 'in the desktop after onboarding', desktop: true, onboarded: true, lands: 'library' },
  ])('sends a signed-in user on $name', async ({ desktop, onboarded, lands }) => {
    if (onboarded) localStorage.setItem('hasCompletedOnboarding', 'true');
    await renderFresh(desktop, { user: { uid: 'user-ada' } as SignedInUser });
    screen.getByText(lands);
  });

  it('gives the buttons back with a message when the browser sign-in takes 60 seconds', async () => {
    await renderFresh(true, {});
    fireEvent.click(button('Continue with Google'));
    await tick(0);
    expect(button('Continue with Apple')).toBeDisabled();
    // The e-mail way stays open: a user who gave up in the browser need not wait.
    expect(button('Via Email')).toBeEnabled();
    await tick(59_999);
    expect(button('Continue with Apple')).toBeDisabled();
    await tick(1);
    screen.getByText('Sign-in timed out. Please try again.');
    expect(button('Continue with Apple')).toBeEnabled();
  });

  it('ends the browser sign-in when its link came but nobody could be signed in, keeping the reason and Retry', async () => {
    const signInWithGoogle = vi.fn(() => Promise.resolve());
    const page = await renderFresh(true, { signInWithGoogle });
    fireEvent.click(button('Continue with Google'));
    await tick(0);
    expect(button('Continue with Apple')).toBeDisabled();
    const retry = vi.fn();
    const reason = "Couldn't remove the previous account's data from this computer.";
    page.changeAuth({ signInWithGoogle, error: reason, retryLocalDataWipe: retry });
    await tick(0);
    expect(button('Continue with Apple')).toBeEnabled();
    await tick(60_000);
    screen.getByText(reason);
    expect(screen.queryByText('Sign-in timed out. Please try again.')).toBeNull();
    fireEvent.click(button('Retry'));
    expect(retry).toHaveBeenCalledOnce();
  });

  it('gives the buttons back quietly 5 seconds after the user returns without signing in', async () => {
    await renderFresh(true, {});
    fireEvent.click(button('Continue with Apple'));
    await tick(10_000);
    await act(async () => {
      window.dispatchEvent(new Event('focus'));
      await Promise.resolve();
    });
    await tick(4_999);
    expect(button('Continue with Google')).toBeDisabled();
    await tick(1);
    expect(button('Continue with Google')).toBeEnabled();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('shows why the sign-in could not start', async () => {
    await renderFresh(false, { signInWithGoogle: vi.fn(() => Promise.reject(new Error(''))) });
    fireEvent.click(button('Continue with Google'));
    await tick(0);
    screen.getByText('Failed to start google sign-in. Check that the backend is running.');
  });

  it('counts down a wait the service asked for before "Send Code" works again', async () => {
    renderPage();
    vi.mocked(sendOtp).mockResolvedValueOnce({ success: false, error: 'Please wait', ttl: 42 });
    fireEvent.click(button('Via Email'));
    fireEvent.change(screen.getByLabelText('Email'), { target: { value: 'ada@example.com' } });
    fireEvent.click(button('Send Code'));
    await tick(0);
    screen.getByText('Please wait');
    expect(button('Send Code')).toBeDisabled();
    await tick(41_000);
    expect(button('Send Code')).toBeDisabled();
    await tick(1_000);
    expect(button('Send Code')).toBeEnabled();
  });

  it('offers "Resend" 60 seconds after the code was sent, and again 60 seconds after a resend', async () => {
    renderPage();
    await toCodeStage();
    screen.getByText('Resend in 60s');
    await tick(59_000);
    screen.getByText('Resend in 1s');
    await tick(1_000);
    vi.mocked(sendOtp).mockResolvedValueOnce({ success: true, message: 'sent', expiresIn: 600 });
    fireEvent.click(button('Resend'));
    await tick(0);
    expect(sendOtp).toHaveBeenLastCalledWith('ada@example.com');
    screen.getByText('Resend in 60s');
  });

  it('says on the code stage why a right code signed nobody in, with Retry', async () => {
    const { rerender } = renderPage();
    await toCodeStage();
    vi.mocked(verifyOtp).mockResolvedValueOnce({
      success: true,
      token: 'custom-user-ben',
      user: null,
    });
    fireEvent.paste(digits()[0]!, { clipboardData: { getData: () => '123456' } });
    await tick(0);
    // The previous account's data could not be removed, so the account state holds nobody.
    const reason = "Couldn't remove the previous account's data from this computer.";
    const retry = vi.fn();
    rerender(pageTree(SignInPage, AuthContext, { error: reason, retryLocalDataWipe: retry }));
    screen.getByText('Enter OTP');
    screen.getByText(reason);
    fireEvent.click(button('Retry'));
    expect(retry).toHaveBeenCalledOnce();
  });

  it('pastes the digits of a code, verifies at once, and empties the fields when it is wrong', async () => {
    renderPage();
    await toCodeStage();
    vi.mocked(verifyOtp).mockResolvedValueOnce({
      success: false,
      error: 'Invalid verification code',
    });
    fireEvent.paste(digits()[2]!, { clipboardData: { getData: () => '12-34 56 78' } });
    await tick(0);
    expect(verifyOtp).toHaveBeenCalledExactlyOnceWith('ada@example.com', '123456');
    screen.getByText('Invalid verification code');
    expect(digits().map((input) => input.value)).toEqual(['', '', '', '', '', '']);
    expect(document.activeElement).toBe(digits()[0]);
  });

  it('steps back with Backspace, and signs in with the custom token of a right code', async () => {
    renderPage();
    await toCodeStage();
    for (const [index, digit] of [...'12345'].entries()) {
      fireEvent.change(digits()[index]!, { target: { value: digit } });
    }
    expect(document.activeElement).toBe(digits()[5]);
    fireEvent.keyDown(digits()[5]!, { key: 'Backspace' });
    expect(digits()[4]!.value).toBe('');
    expect(document.activeElement).toBe(digits()[4]);
    fireEvent.change(digits()[4]!, { target: { value: '5' } });
    vi.mocked(identityProvider().signInWithCustomToken).mockRejectedValueOnce(
      new Error('bad token'),
    );
    vi.mocked(verifyOtp).mockResolvedValueOnce({
      success: true,
      token: 'custom-user-ada',
      user: null,
    });
    fireEvent.change(digits()[5]!, { target: { value: '6' } });
    await tick(0);
    expect(verifyOtp).toHaveBeenLastCalledWith('ada@example.com', '123456');
    screen.getByText('Authentication failed. Please try again.');

    vi.mocked(verifyOtp).mockResolvedValueOnce({
      success: true,
      token: 'custom-user-ada',
      user: null,
    });
    fireEvent.change(digits()[0]!, { target: { value: '123456' } });
    await tick(0);
    expect(identityProvider().signInWithCustomToken).toHaveBeenLastCalledWith('custom-user-ada');
    expect(identityProvider().signInWithCustomToken).toHaveBeenCalledTimes(2);
  });

  it('goes back from the code to the address, filled in, and from there to the choice', async () => {
    renderPage();
    await toCodeStage();
    fireEvent.click(button('Go back'));
    expect(screen.getByLabelText<HTMLInputElement>('Email').value).toBe('ada@example.com');
    fireEvent.click(button('Go back'));
    screen.getByText('Continue with Google');
  });
});
