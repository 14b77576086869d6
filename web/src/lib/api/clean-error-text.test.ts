import { describe, expect, it } from 'vitest';
import { cleanErrorText } from './clean-error-text';

describe('cleanErrorText', () => {
  it.each<[string | null | undefined, string | undefined]>([
    [undefined, undefined],
    [null, undefined],
    ['  ', 'Upload failed'],
    [
      'Upload failed (https://tolvek.s3.eu-west-1.amazonaws.com/u/r.wav?X-Amz-Signature=abc) with 403',
      'Upload failed to S3 with 403',
    ],
    ['failed to reach (https://api.example.com/v1/x?token=1) now', 'Failed to reach now'],
    ['see https://example.com/a?b=c for more', 'See [URL removed] for more'],
    ['PUT /storage/u/r.wav   failed with status 500', 'Failed with status 500'],
    ['post /api/v1/recordings failed', 'Failed'],
    ['GET  /api/v1/x', 'Upload failed'],
  ])('%j → %j', (input, expected) => {
    expect(cleanErrorText(input)).toBe(expected);
  });
});
