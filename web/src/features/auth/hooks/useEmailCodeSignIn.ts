// The e-mail code flow of the sign-in page: address → six-digit code → custom-token
// sign-in. A resend waits 60 s; the service may ask for longer (its ttl).
import { useCallback, useEffect, useRef, useState } from 'react';
import { identityProvider } from '../../../lib/identity';
import { useSendOtp } from '../api/send-otp';
import { useVerifyOtp } from '../api/verify-otp';

export type EmailStage = 'login' | 'email' | 'otp';

export const OTP_LENGTH = 6;
export const RESEND_WAIT_S = 60;

const ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function isValidEmail(text: string): boolean {
  return ADDRESS.test(text.trim());
}

export function normalizeEmail(text: string): string {
  return text.trim().toLowerCase();
}

export function useEmailCodeSignIn() {
  const [stage, setStage] = useState<EmailStage>('login');
  const [email, setEmailState] = useState('');
  const [otpEmail, setOtpEmail] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [isSending, setIsSending] = useState(false);
  const [isVerifying, setIsVerifying] = useState(false);
  const [isResending, setIsResending] = useState(false);
  const [resendCountdown, setResendCountdown] = useState(RESEND_WAIT_S);
  // A resend (or, after a refusal with a wait, a send) is allowed once the countdown ran out.
  const canResend = resendCountdown === 0;
  // Guards against a second call before React has re-rendered with the flag set.
  const { mutateAsync: sendOtp } = useSendOtp();
  const { mutateAsync: verifyOtp } = useVerifyOtp();
  const busy = useRef({ sending: false, verifying: false, resending: false });

  const resetFlow = useCallback(() => {
    setError(null);
    setIsSending(false);
    setIsVerifying(false);
    setIsResending(false);
    busy.current = { sending: false, verifying: false, resending: false };
    setResendCountdown(RESEND_WAIT_S);
  }, []);

  const waitFor = useCallback((ttl: number | undefined) => {
    if (ttl !== undefined && ttl > 0) setResendCountdown(Math.ceil(ttl));
  }, []);

  const counting =
    (stage === 'otp' || (stage === 'email' && !canResend && resendCountdown < RESEND_WAIT_S)) &&
    resendCountdown > 0;

  useEffect(() => {
    if (!counting) return;
    const timer = setInterval(
      () => setResendCountdown((seconds) => Math.max(seconds - 1, 0)),
      1_000,
    );
    return () => clearInterval(timer);
  }, [counting]);

  const goToEmailStage = useCallback(() => {
    resetFlow();
    setStage('email');
  }, [resetFlow]);

  const setEmail = useCallback((text: string) => {
    setEmailState(text);
    setError(null);
  }, []);

  const handleSendCode = useCallback(async () => {
    if (busy.current.sending) return;
    busy.current.sending = true;
    setIsSending(true);
    const address = normalizeEmail(email);
    const result = await sendOtp(address);
    busy.current.sending = false;
    setIsSending(false);
    if (result.success) {
      resetFlow();
      setOtpEmail(address);
      setStage('otp');
      return;
    }
    setError(result.error || 'Failed to send verification code');
    waitFor(result.ttl);
  }, [email, resetFlow, sendOtp, waitFor]);

  const handleVerify = useCallback(
    async (code: string, onFailure?: () => void) => {
      if (busy.current.verifying || !otpEmail) return;
      busy.current.verifying = true;
      setIsVerifying(true);
      try {
        const result = await verifyOtp({ email: otpEmail, otp: code });
        if (!result.success) {
          setError(result.error || 'Invalid verification code');
          onFailure?.();
          return;
        }
        try {
          await identityProvider().signInWithCustomToken(result.token);
        } catch (cause) {
          console.error('Firebase auth error:', cause);
          setError('Authentication failed. Please try again.');
          onFailure?.();
        }
      } finally {
        busy.current.verifying = false;
        setIsVerifying(false);
      }
    },
    [otpEmail, verifyOtp],
  );

  const handleResend = useCallback(async () => {
    if (!canResend || busy.current.resending || !otpEmail) return;
    busy.current.resending = true;
    setIsResending(true);
    const result = await sendOtp(otpEmail);
    busy.current.resending = false;
    setIsResending(false);
    if (result.success) {
      setResendCountdown(RESEND_WAIT_S);
      return;
    }
    setError(result.error || 'Failed to resend code');
    waitFor(result.ttl);
  }, [canResend, otpEmail, sendOtp, waitFor]);

  const handleBackToEmailStage = useCallback(() => {
    if (stage === 'otp') {
      resetFlow();
      setEmailState(otpEmail ?? '');
      setStage('email');
    } else if (stage === 'email') {
      resetFlow();
      setOtpEmail(null);
      setStage('login');
    }
  }, [stage, otpEmail, resetFlow]);

  return {
    stage,
    email,
    setEmail,
    otpEmail,
    error,
    isSending,
    isVerifying,
    isResending,
    resendCountdown,
    canResend,
    /** "Send Code" waits for the service's ttl to run out. */
    isWaitingToSend: stage === 'email' && !canResend && resendCountdown < RESEND_WAIT_S,
    goToEmailStage,
    handleSendCode,
    handleVerify,
    handleResend,
    handleBackToEmailStage,
  };
}
