import { describe, expect, it } from 'vitest';
import { NetworkRequesterError } from './errors';
import { TIMEOUT_TEXT } from './network-requester';
import { serviceFailureText } from './service-failure-text';

describe('serviceFailureText', () => {
  it.each([
    [
      'a refused connection',
      new NetworkRequesterError(
        "Network request failed: Couldn't connect to server: Failed to connect to localhost port 8787",
        0,
        null,
      ),
      'Tolvek could not be reached. Check your internet connection.',
    ],
    [
      'a call that timed out',
      new NetworkRequesterError(TIMEOUT_TEXT, 0, null, undefined, true),
      TIMEOUT_TEXT,
    ],
    [
      'a 500',
      new NetworkRequesterError('GET /api/v1/recordings failed with status 500', 500, {
        error: 'Internal Server Error',
      }),
      'Tolvek is having trouble right now. Please try again in a moment.',
    ],
    [
      'a 503 with an HTML page',
      new NetworkRequesterError('GET /api/v1/recordings failed with status 503', 503, '<html>'),
      'Tolvek is having trouble right now. Please try again in a moment.',
    ],
    [
      "a refusal in the service's words",
      new NetworkRequesterError('GET /api/v1/recordings failed with status 403', 403, {
        message: 'Your plan has ended',
      }),
      'Your plan has ended',
    ],
    [
      'a refusal without words',
      new NetworkRequesterError('GET /api/v1/recordings failed with status 404', 404, null),
      'Tolvek could not do this (error 404).',
    ],
    ['any other failure', new Error('Org ID is required'), 'Org ID is required'],
  ])('words %s plainly', (_, cause, text) => {
    expect(serviceFailureText(cause)).toBe(text);
  });
});
