// The page at "/login": Google, Apple or a six-digit code by e-mail. A signed-in user
// is sent on to the library, or in the desktop to onboarding until that is done.
import { Mail } from 'lucide-react';
import { useCallback, useEffect, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { PillButton } from '../../components/PillButton';
import { config } from '../../lib/config';
import { openExternalUrl } from '../../lib/external-url';
import { isDesktop } from '../../platform/host';
import { isOnboardingComplete } from '../../features/onboarding/onboarding-state';
import { WindowControlsStrip } from '../../features/titlebar/components/WindowControlsStrip';
import { UpdateCard } from '../../features/updater/components/UpdateCard';
import { useAuth } from '../../lib/auth/useAuth';
import { useDesktopOAuthSignIn } from '../../features/auth/hooks/useDesktopOAuthSignIn';
import { isValidEmail, useEmailCodeSignIn } from '../../features/auth/hooks/useEmailCodeSignIn';
import { useOtpInput } from '../../features/auth/hooks/useOtpInput';
import {
  AppleMark,
  DevicePicture,
  GoogleMark,
  RecordingPill,
} from '../../features/auth/components/marks';
import { OtpFields } from '../../features/auth/components/OtpFields';

function ErrorBox({ message, onRetry }: { message: string | null; onRetry?: () => void }) {
  if (!message) return null;
  return (
    <div
      role="alert"
      className="flex w-full max-w-sm flex-col items-center gap-3 rounded-xl border border-red-200 bg-red-50 px-4 py-3 text-center text-sm text-red-700"
    >
      {message}
      {onRetry && (
        <PillButton variant="secondary" onClick={onRetry}>
          Retry
        </PillButton>
      )}
    </div>
  );
}

function StageHeader({ heading }: { heading: string }) {
  return (
    <div className="flex flex-col items-center gap-3">
      <p className="flex items-center gap-2 text-sm text-neutral-600">
        Register your account with <DevicePicture />
      </p>
      <h1 className="font-serif text-5xl text-neutral-900">{heading}</h1>
    </div>
  );
}

function Terms() {
  return (
    <p className="text-xs text-neutral-500">
      By proceeding your agree to{' '}
      <button
        type="button"
        className="underline hover:text-neutral-800"
        onClick={() => void openExternalUrl(config.termsUrl)}
      >
        terms &amp; conditions
      </button>
    </p>
  );
}

function Frame({ children }: { children: ReactNode }) {
  return (
    <main
      data-page="login"
      className="relative flex h-full flex-col items-center overflow-auto bg-[radial-gradient(ellipse_at_top,#ffffff_0%,#eef0f5_45%,#dde3ee_100%)] px-6 py-8"
    >
      <WindowControlsStrip className="absolute inset-x-0 top-0" />
      <div className="flex w-full flex-1 flex-col items-center justify-center gap-8">
        {children}
      </div>
      <Terms />
      {/* On every stage, and kept across them: the menu's update check is answered wherever
          the user is, and changing stage starts no second check. */}
      <UpdateCard />
    </main>
  );
}

export function SignInPage() {
  const { user, loading, error: authError, retryLocalDataWipe } = useAuth();
  const navigate = useNavigate();
  const oauth = useDesktopOAuthSignIn();
  const flow = useEmailCodeSignIn();
  const { handleVerify } = flow;
  // A code verified as its last digit arrives empties the fields when it is wrong.
  const verifyAtOnce = useCallback(
    (code: string, clear: () => void) => void handleVerify(code, clear),
    [handleVerify],
  );
  const otpInput = useOtpInput(verifyAtOnce);

  useEffect(() => {
    if (!user) return;
    const setUp = !isDesktop() || isOnboardingComplete();
    void navigate(setUp ? '/app' : '/onboarding', { replace: true });
  }, [user, navigate]);

  if (loading || user) return null;

  // A sign-in that came through but could hand out nobody (the previous account's data is
  // still here) is told on whichever stage it was made, with its retry.
  const wipeFailure = retryLocalDataWipe ? authError : null;
  const stageError = (error: string | null) => (
    <ErrorBox
      message={error ?? wipeFailure}
      onRetry={error ? undefined : (retryLocalDataWipe ?? undefined)}
    />
  );

  if (flow.stage === 'email') {
    const canSend = isValidEmail(flow.email) && !flow.isSending && !flow.isWaitingToSend;
    return (
      <Frame>
        <StageHeader heading="Enter your email" />
        <form
          className="flex w-full max-w-sm flex-col items-center gap-6"
          onSubmit={(event) => {
            event.preventDefault();
            if (canSend) void flow.handleSendCode();
          }}
        >
          <input
            type="email"
            aria-label="Email"
            placeholder="name@example.com"
            autoFocus
            value={flow.email}
            onChange={(event) => flow.setEmail(event.target.value)}
            className="w-full border-b-2 border-[#2f6bff] bg-transparent py-2 text-center text-xl text-neutral-900 outline-none placeholder:text-neutral-400"
          />
          {stageError(flow.error)}
          <div className="flex gap-3">
            <PillButton variant="secondary" onClick={flow.handleBackToEmailStage}>
              Go back
            </PillButton>
            <PillButton type="submit" disabled={!canSend} loading={flow.isSending}>
              Send Code
            </PillButton>
          </div>
        </form>
      </Frame>
    );
  }

  if (flow.stage === 'otp') {
    return (
      <Frame>
        <StageHeader heading="Enter OTP" />
        <div className="flex w-full max-w-md flex-col items-center gap-6">
          <p className="text-sm text-neutral-600">
            We sent a code to <span className="font-medium text-neutral-900">{flow.otpEmail}</span>
          </p>
          <OtpFields input={otpInput} />
          {stageError(flow.error)}
          <div className="flex gap-3">
            <PillButton variant="secondary" onClick={flow.handleBackToEmailStage}>
              Go back
            </PillButton>
            <PillButton
              disabled={!otpInput.isOtpComplete}
              loading={flow.isVerifying}
              onClick={() => void flow.handleVerify(otpInput.otpValue)}
            >
              Verify
            </PillButton>
          </div>
          <p className="text-sm text-neutral-600">
            Didn&apos;t receive the code?{' '}
            {flow.canResend ? (
              <button
                type="button"
                className="font-medium text-neutral-900 underline disabled:opacity-60"
                disabled={flow.isResending}
                onClick={() => void flow.handleResend()}
              >
                {flow.isResending ? 'Sending...' : 'Resend'}
              </button>
            ) : (
              <span>Resend in {flow.resendCountdown}s</span>
            )}
          </p>
        </div>
      </Frame>
    );
  }

  const busy = oauth.signingIn !== null;
  return (
    <Frame>
      <RecordingPill />
      <div className="flex flex-col items-center gap-3 text-center">
        <p className="text-sm text-neutral-600">Say hello to Tolvek</p>
        <h1 className="font-serif text-5xl leading-tight text-neutral-900">
          Capture your mind, reflect,
          <br />& take actions with ease
        </h1>
      </div>
      <div className="flex w-60 flex-col gap-3">
        <PillButton
          icon={<GoogleMark />}
          disabled={busy}
          loading={oauth.signingIn === 'google'}
          onClick={() => void oauth.handleOAuthSignIn('google')}
        >
          Continue with Google
        </PillButton>
        <PillButton
          icon={<AppleMark />}
          disabled={busy}
          loading={oauth.signingIn === 'apple'}
          onClick={() => void oauth.handleOAuthSignIn('apple')}
        >
          Continue with Apple
        </PillButton>
        <PillButton
          variant="secondary"
          icon={<Mail aria-hidden className="h-4 w-4" />}
          onClick={flow.goToEmailStage}
        >
          Via Email
        </PillButton>
      </div>
      <ErrorBox
        message={oauth.localError ?? authError}
        onRetry={oauth.localError ? undefined : (retryLocalDataWipe ?? undefined)}
      />
    </Frame>
  );
}
