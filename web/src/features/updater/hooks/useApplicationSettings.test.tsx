import { act, renderHook } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { queryWrapper, testQueryClient } from '../../../test/query-client';
import { toastError, toastInfo } from '../../../lib/toast';
import { UpdatesUnavailableError } from '../model/update';
import { useApplicationSettings } from './useApplicationSettings';

const check = vi.fn<() => Promise<unknown>>();
vi.mock('../api/check-for-updates', () => ({
  useCheckForUpdates: () => ({ mutateAsync: check }),
}));
vi.mock('../api/app-version', () => ({ useAppVersion: () => ({ data: '1.0.0' }) }));
vi.mock('../../../lib/toast', () => ({
  toastError: vi.fn(),
  toastInfo: vi.fn(),
  toastSuccess: vi.fn(),
}));

afterEach(() => vi.clearAllMocks());

it.each<[string, Error, string, typeof toastError]>([
  [
    'a build without an update feed says so',
    new UpdatesUnavailableError(),
    'Updates are not available in this build',
    toastInfo,
  ],
  [
    'a check that fails says it failed',
    new Error('offline'),
    'Failed to check for updates',
    toastError,
  ],
])('%s', async (_, failure, message, shown) => {
  check.mockRejectedValueOnce(failure);
  const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const { result } = renderHook(() => useApplicationSettings(), {
    wrapper: queryWrapper(testQueryClient()),
  });
  await act(() => result.current.checkNow());
  expect(shown).toHaveBeenCalledWith(message);
  expect(vi.mocked(shown === toastInfo ? toastError : toastInfo)).not.toHaveBeenCalled();
  expect(result.current.checking).toBe(false);
  error.mockRestore();
});
