// POST /api/v1/auth/email/verify-otp: trades the e-mailed code for a custom token of the
// identity provider.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { bodyError, failedCall, serviceTrouble, type FailedCall } from './otp-errors';

export interface VerifiedUser {
  uid: string;
  email: string | null;
  displayName?: string | null;
}

export type VerifyOtpResult =
  { success: true; token: string; user: VerifiedUser | null } | { success: false; error: string };

export function verifyOtpFailure({ status, body }: FailedCall): string {
  const trouble = serviceTrouble(status);
  if (trouble) return trouble;
  if (status === 400 && body !== null) return bodyError(body) ?? 'Invalid verification code';
  const error = bodyError(body);
  if (error) return error;
  return 'Verification failed. Please try again.';
}

export async function verifyOtp(email: string, otp: string): Promise<VerifyOtpResult> {
  try {
    const { data } = await networkRequester.post<{
      error?: string;
      data?: { token?: unknown; user?: VerifiedUser };
    } | null>('/api/v1/auth/email/verify-otp', { body: { email, otp }, auth: false });
    const token = data?.data?.token;
    if (typeof token !== 'string' || token === '') {
      return { success: false, error: bodyError(data) ?? 'Invalid verification code' };
    }
    return { success: true, token, user: data?.data?.user ?? null };
  } catch (cause) {
    console.error('Error verifying OTP:', cause);
    return { success: false, error: verifyOtpFailure(failedCall(cause)) };
  }
}

/** Never fails: a refused code is a result the form shows. */
export const verifyOtpMutation = mutationOptions({
  mutationKey: ['auth', 'email', 'verify-otp'],
  mutationFn: ({ email, otp }: { email: string; otp: string }) => verifyOtp(email, otp),
});

export function useVerifyOtp() {
  return useMutation(verifyOtpMutation);
}
