import { describe, expect, it } from 'vitest';
import { NetworkRequesterError } from '../../api/errors';
import { HostError } from '../../../platform/errors';
import { shownFailureText, uploadFailureText } from './upload-failure-text';

const service = (status: number, body: unknown) =>
  new NetworkRequesterError(`POST /api/v1/recordings failed with status ${status}`, status, body);
const storage = (text: string) => new HostError('upload_file_to_url', text);

describe('uploadFailureText', () => {
  it.each<[string, unknown, string]>([
    [
      'service JSON with a message',
      service(507, { message: 'Storage quota exceeded', error: 'quota' }),
      'The upload failed: Storage quota exceeded.',
    ],
    [
      'service JSON with only an error',
      service(500, { error: 'boom' }),
      'The upload failed: boom.',
    ],
    ['service JSON without either', service(502, { code: 17 }), 'The upload failed (HTTP 502).'],
    [
      'service HTML error page',
      service(502, '<html><body><h1>502 Bad Gateway</h1></body></html>'),
      'The upload failed (HTTP 502).',
    ],
    ['service empty body', service(500, null), 'The upload failed (HTTP 500).'],
    [
      'no answer from the service',
      new NetworkRequesterError('Network request failed: Failed to fetch', 0, null),
      'The upload failed: the service could not be reached.',
    ],
    [
      'storage JSON with an error',
      storage('S3 upload failed with status 500 Internal Server Error: {"error":"Injected fault"}'),
      'The upload failed: Injected fault.',
    ],
    [
      'storage JSON without one',
      storage('S3 upload failed with status 500 Internal Server Error: {"detail":"x"}'),
      'The upload failed (HTTP 500).',
    ],
    [
      'storage HTML error page',
      storage('S3 upload failed with status 502 Bad Gateway: <html><body>Bad</body></html>'),
      'The upload failed (HTTP 502).',
    ],
    [
      'storage empty body',
      storage('S3 upload failed with status 503 Service Unavailable: '),
      'The upload failed (HTTP 503).',
    ],
    [
      'storage XML error',
      storage(
        'S3 upload failed with status 403 Forbidden: <?xml version="1.0"?><Error><Code>AccessDenied</Code><Message>Request has expired</Message></Error>',
      ),
      'The upload failed: Request has expired.',
    ],
    [
      "the browser's storage upload",
      new Error('S3 upload failed with status 403'),
      'The upload failed (HTTP 403).',
    ],
    [
      'storage unreachable',
      storage("Upload request failed: Couldn't connect to server"),
      'The upload failed: the storage service could not be reached.',
    ],
    [
      'the file went missing mid-upload',
      storage('Upload request failed: could not read the file: No such file or directory'),
      'The upload failed: could not read the file: No such file or directory.',
    ],
    [
      'a message naming a signed address',
      service(400, { message: 'Link https://bucket.example/u/r.wav?X-Amz-Signature=abc expired' }),
      'The upload failed: Link [URL removed] expired.',
    ],
    [
      'a step of our own',
      new Error('Audio file not found: /data/r.wav'),
      'The upload failed: Audio file not found: /data/r.wav.',
    ],
    ['nothing to go on', new Error(''), 'The upload failed.'],
  ])('%s', (_, cause, expected) => {
    expect(uploadFailureText(cause)).toBe(expected);
  });

  it('says when another attempt follows', () => {
    expect(uploadFailureText(service(500, null), true)).toBe(
      'The upload failed (HTTP 500). It will be retried.',
    );
  });
});

describe('shownFailureText', () => {
  it.each<[string, string]>([
    [
      'S3 upload failed with status 403 Forbidden: {"error":"Injected fault 403"}',
      'The upload failed: Injected fault 403.',
    ],
    ['POST /api/v1/recordings failed with status 500', 'The upload failed (HTTP 500).'],
    ['{"error":"raw"}', 'The upload failed.'],
    [
      'The upload failed (HTTP 500). It will be retried.',
      'The upload failed (HTTP 500). It will be retried.',
    ],
    ['Failed to save recording: disk full', 'Failed to save recording: disk full'],
  ])('%j → %j', (stored, expected) => {
    expect(shownFailureText(stored)).toBe(expected);
  });
});
