import { describe, expect, it } from 'vitest';
import { SERVICE_TROUBLE, SERVICE_UNREACHABLE } from '../../../lib/api/service-failure-text';
import { sendOtpFailure } from './send-otp';
import { verifyOtpFailure } from './verify-otp';

describe('e-mail code error texts', () => {
  it.each([
    {
      status: 400,
      body: { error: 'Please wait', ttl: 42 },
      result: { error: 'Please wait', ttl: 42 },
    },
    { status: 400, body: {}, result: { error: 'Invalid request' } },
    { status: 429, body: {}, result: { error: 'Too many attempts. Please try again later.' } },
    { status: 429, body: { error: 'Slow down' }, result: { error: 'Slow down' } },
    { status: 500, body: { error: 'Mailer down' }, result: { error: SERVICE_TROUBLE } },
    { status: 0, body: null, result: { error: SERVICE_UNREACHABLE } },
    { status: 500, body: 'oops', result: { error: SERVICE_TROUBLE } },
    { status: 429, body: null, result: { error: 'Failed to send verification code' } },
    { status: null, body: null, result: { error: 'Failed to send verification code' } },
  ])('send: $status $body → $result.error', ({ status, body, result }) => {
    expect(sendOtpFailure({ status, body })).toEqual(result);
  });

  it.each([
    { status: 400, body: { error: 'Code expired' }, error: 'Code expired' },
    { status: 400, body: {}, error: 'Invalid verification code' },
    { status: 429, body: { error: 'Too many tries' }, error: 'Too many tries' },
    { status: 0, body: null, error: SERVICE_UNREACHABLE },
    { status: 502, body: { error: 'Bad gateway: upstream 10.0.0.7' }, error: SERVICE_TROUBLE },
    { status: 400, body: null, error: 'Verification failed. Please try again.' },
  ])('verify: $status $body → $error', ({ status, body, error }) => {
    expect(verifyOtpFailure({ status, body })).toBe(error);
  });
});
