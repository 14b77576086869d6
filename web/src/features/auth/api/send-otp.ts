// POST /api/v1/auth/email/send-otp: e-mails a six-digit code to the address.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { bodyError, bodyField, failedCall, serviceTrouble, type FailedCall } from './otp-errors';

export type SendOtpResult =
  | { success: true; message: string; expiresIn: number }
  | { success: false; error: string; ttl?: number };

/** The message of a failed send, first match wins; a 400 may say how long until a new code. */
export function sendOtpFailure({ status, body }: FailedCall): { error: string; ttl?: number } {
  const trouble = serviceTrouble(status);
  if (trouble) return { error: trouble };
  if (status === 400 && body !== null) {
    const ttl = bodyField(body, 'ttl');
    return {
      error: bodyError(body) ?? 'Invalid request',
      ...(typeof ttl === 'number' ? { ttl } : {}),
    };
  }
  if (status === 429 && body !== null) {
    return { error: bodyError(body) ?? 'Too many attempts. Please try again later.' };
  }
  const error = bodyError(body);
  if (error) return { error };
  return { error: 'Failed to send verification code' };
}

export async function sendOtp(email: string): Promise<SendOtpResult> {
  try {
    const { data } = await networkRequester.post<{ message?: string; expiresIn?: number } | null>(
      '/api/v1/auth/email/send-otp',
      { body: { email }, auth: false },
    );
    return {
      success: true,
      message: data?.message ?? 'OTP sent successfully',
      expiresIn: data?.expiresIn ?? 600,
    };
  } catch (cause) {
    console.error('Error sending OTP:', cause);
    return { success: false, ...sendOtpFailure(failedCall(cause)) };
  }
}

/** Never fails: a failed send is a result the form shows. */
export const sendOtpMutation = mutationOptions({
  mutationKey: ['auth', 'email', 'send-otp'],
  mutationFn: (email: string) => sendOtp(email),
});

export function useSendOtp() {
  return useMutation(sendOtpMutation);
}
