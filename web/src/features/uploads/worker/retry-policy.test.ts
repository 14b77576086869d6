import { describe, expect, it } from 'vitest';
import { NetworkRequesterError } from '../../../lib/api/errors';
import { HostError } from '../../../platform/errors';
import { isAlreadyCreated, isPermanentFailure, retryDelayMs } from './retry-policy';

const service = (status: number, path = '/api/v1/recordings') =>
  new NetworkRequesterError(`POST ${path} failed with status ${status}`, status, null);
const host = (text: string, command = 'upload_file_to_url') => new HostError(command, text);

describe('which failures are final', () => {
  it.each([
    ['service 400', service(400), true],
    ['service 401', service(401), true],
    ['service 403', service(403), true],
    ['service 404', service(404), true],
    ['service 409', service(409), false],
    [
      'service 500 on a path holding 404 and 400',
      service(500, '/api/v1/storage/rec-404-400'),
      false,
    ],
    [
      'no answer at all',
      new NetworkRequesterError('Network request failed: 404 retries', 0, null),
      false,
    ],
    ['storage 403', host('S3 upload failed with status 403 Forbidden: <Error/>'), true],
    ['storage 503', host('S3 upload failed with status 503 Service Unavailable: 404'), false],
    [
      'a file path holding 404',
      host("Failed to open file '/data/404.wav': not found or not allowed"),
      false,
    ],
    [
      'another command with a storage-like text',
      host('S3 upload failed with status 403 Forbidden: x', 'other'),
      false,
    ],
    ['a plain error naming 401', new Error('Audio file not found: /data/401.wav'), false],
    ['a thrown text', '400 Bad Request', false],
  ])('%s: final %s', (_, error, final) => {
    expect(isPermanentFailure(error)).toBe(final);
  });

  it('reads only a 409 from the service as "already created"', () => {
    expect(isAlreadyCreated(service(409))).toBe(true);
    expect(isAlreadyCreated(service(500, '/api/v1/recordings/409'))).toBe(false);
    expect(isAlreadyCreated(new Error('409 conflict'))).toBe(false);
  });

  it('waits 60, 120, 240 and 480 seconds, and never more than ten minutes', () => {
    expect([1, 2, 3, 4, 5, 10].map(retryDelayMs)).toEqual([
      60_000, 120_000, 240_000, 480_000, 600_000, 600_000,
    ]);
  });
});
