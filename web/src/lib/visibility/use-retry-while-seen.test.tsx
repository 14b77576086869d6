import { act, renderHook } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { fakePageVisibility } from '../../test/page-visibility';
import { RETRY_FIRST_MS, RETRY_LONGEST_MS, useRetryWhileSeen } from './use-retry-while-seen';

const show = fakePageVisibility();

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

it('tries a failed call again, waiting longer each time, while the window is seen', async () => {
  const retry = vi.fn(() => Promise.resolve());
  const { rerender, unmount } = renderHook(({ failing }) => useRetryWhileSeen(failing, retry), {
    initialProps: { failing: false },
  });
  await advance(RETRY_LONGEST_MS);
  expect(retry).not.toHaveBeenCalled();

  rerender({ failing: true });
  await advance(RETRY_FIRST_MS - 1);
  expect(retry).not.toHaveBeenCalled();
  await advance(1);
  expect(retry).toHaveBeenCalledTimes(1);
  await advance(RETRY_FIRST_MS * 2);
  expect(retry).toHaveBeenCalledTimes(2);
  await advance(RETRY_FIRST_MS * 4);
  expect(retry).toHaveBeenCalledTimes(3);

  // Hidden in the tray: nothing is asked; shown again: asked at once.
  show('hidden');
  await advance(RETRY_LONGEST_MS * 3);
  expect(retry).toHaveBeenCalledTimes(3);
  show('visible');
  await advance(0);
  expect(retry).toHaveBeenCalledTimes(4);

  // The waits grow to a limit and no further.
  await advance(RETRY_LONGEST_MS * 4);
  const counted = retry.mock.calls.length;
  await advance(RETRY_LONGEST_MS);
  expect(retry).toHaveBeenCalledTimes(counted + 1);

  // Answered: the tries stop.
  rerender({ failing: false });
  await advance(RETRY_LONGEST_MS * 3);
  expect(retry).toHaveBeenCalledTimes(counted + 1);
  unmount();
});

it('waits for a try to end before timing the next', async () => {
  let settle: () => void = () => {};
  const retry = vi.fn(() => new Promise<void>((resolve) => (settle = resolve)));
  renderHook(() => useRetryWhileSeen(true, retry));
  await advance(RETRY_FIRST_MS);
  expect(retry).toHaveBeenCalledTimes(1);
  await advance(RETRY_LONGEST_MS * 2);
  expect(retry).toHaveBeenCalledTimes(1);
  settle();
  await advance(RETRY_FIRST_MS * 2);
  expect(retry).toHaveBeenCalledTimes(2);
});
