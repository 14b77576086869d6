import { expect, it } from 'vitest';
import { NetworkRequesterError } from '../../../lib/api/errors';
import { SERVICE_TROUBLE, SERVICE_UNREACHABLE } from '../../../lib/api/service-failure-text';
import { errorMessage } from './signed-in-user';

it.each([
  [
    'a failed status',
    new NetworkRequesterError('POST /api/v1/auth/desktop/start failed with status 500', 500, null),
    SERVICE_TROUBLE,
  ],
  [
    'no answer',
    new NetworkRequesterError('Network request failed: Empty reply from server', 0, null),
    SERVICE_UNREACHABLE,
  ],
  [
    "the service's own refusal",
    new NetworkRequesterError('failed with status 403', 403, { error: 'Sign-in is closed' }),
    'Sign-in is closed',
  ],
  ['an error of the provider', new Error('The popup was blocked'), 'The popup was blocked'],
])('says %s as a sentence', (_case, cause, said) => {
  expect(errorMessage(cause)).toBe(said);
});
