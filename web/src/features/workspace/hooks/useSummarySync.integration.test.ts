// An unsaved summary edit on the real local database (the host's schema): a refused save
// survives leaving the recording and a restart, shows over the fetched text, and goes from
// the database only once the service has taken it.
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';

const toastError = vi.hoisted(() => vi.fn());
vi.mock('../../../lib/toast', () => ({ toastError }));
const saveSummaryMarkdown = vi.hoisted(() => vi.fn(() => Promise.resolve()));
vi.mock('../api/summary-markdown', () => ({ saveSummaryMarkdown }));

let desktop: DesktopTestHost;
beforeEach(() => {
  desktop = createDesktopTestHost();
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => {
  desktop.dispose();
  vi.restoreAllMocks();
});

const kept = () =>
  desktop.sql.rows<{ summarization_id: string; user_id: string; markdown: string }>(
    'SELECT summarization_id, user_id, markdown FROM unsynced_summary_edits',
  );

async function openRecording(
  send: ((versionId: string, markdown: string) => Promise<void>) | undefined,
  writeLocal: (versionId: string, markdown: string) => void = () => {},
) {
  const { useSummarySync } = await import('./useSummarySync');
  return renderHook(() =>
    useSummarySync({ writeLocal, recordingId: 'rec-1', userId: 'user-ada', send }),
  );
}

it('keeps a refused edit through leaving and a restart, and drops it once saved', async () => {
  const refused = vi.fn(() => Promise.reject(new Error('503 Service Unavailable')));
  const first = await openRecording(refused);
  act(() => first.result.current.save('sum-1', 'Budget: 40k'));
  await waitFor(() => expect(refused).toHaveBeenCalled());
  await waitFor(() =>
    expect(kept()).toEqual([
      { summarization_id: 'sum-1', user_id: 'user-ada', markdown: 'Budget: 40k' },
    ]),
  );
  first.unmount();

  // Opened again (or after a restart): the edit shows and is sent; the service takes it.
  let answer = () => {};
  const accepted = vi.fn(() => new Promise<void>((resolve) => (answer = resolve)));
  const second = await openRecording(accepted);
  await waitFor(() => expect(second.result.current.unsynced.get('sum-1')).toBe('Budget: 40k'));
  await waitFor(() => expect(accepted).toHaveBeenCalledWith('sum-1', 'Budget: 40k'));
  expect(kept()).toHaveLength(1);
  act(() => answer());
  await waitFor(() => expect(kept()).toEqual([]));
  expect(second.result.current.unsynced.size).toBe(0);
});

it('sends an edit as its own user only, whoever is signed in when it goes', async () => {
  const { result } = await openRecording(undefined);
  act(() => result.current.save('sum-1', 'Budget: 40k'));
  await waitFor(() =>
    expect(saveSummaryMarkdown).toHaveBeenCalledWith('sum-1', 'Budget: 40k', 'user-ada'),
  );
});

it('tries a refused edit again by itself, waiting longer each time', async () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  try {
    const send = vi
      .fn<(versionId: string, markdown: string) => Promise<void>>()
      .mockRejectedValueOnce(new Error('503'))
      .mockRejectedValueOnce(new Error('503'))
      .mockResolvedValue(undefined);
    const { result } = await openRecording(send);
    act(() => result.current.save('sum-1', 'Budget: 40k'));
    await vi.waitFor(() => expect(send).toHaveBeenCalledTimes(1));
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    expect(send).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    expect(send).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    expect(send).toHaveBeenCalledTimes(3);
    expect(result.current.unsynced.size).toBe(0);
  } finally {
    vi.useRealTimers();
  }
});

it('"Discard" forgets a refused edit everywhere: the local detail keeps the saved text', async () => {
  // The cached detail and its local copy, as the workspace's writer keeps them.
  const localDetail = new Map([['sum-1', 'Budget: 30k']]);
  const writeLocal = (versionId: string, markdown: string) => localDetail.set(versionId, markdown);
  const send = vi
    .fn<(versionId: string, markdown: string) => Promise<void>>()
    .mockRejectedValueOnce(new Error('503 Service Unavailable'))
    .mockResolvedValue(undefined);
  const { result } = await openRecording(send, writeLocal);
  act(() => result.current.save('sum-1', 'Budget: 40k'));
  await waitFor(() => expect(toastError).toHaveBeenCalled());
  await waitFor(() => expect(kept()).toHaveLength(1));
  expect(result.current.unsynced.get('sum-1')).toBe('Budget: 40k');

  const [, options] = toastError.mock.calls.at(-1) as [
    string,
    { action: { label: string; onClick: () => void } },
  ];
  expect(options.action.label).toBe('Discard');
  act(() => options.action.onClick());
  await waitFor(() => expect(kept()).toEqual([]));
  expect(result.current.unsynced.size).toBe(0);
  expect(localDetail.get('sum-1')).toBe('Budget: 30k');

  // The next edit starts from the saved text, and once taken it is the saved text.
  act(() => result.current.save('sum-1', 'Budget: 30k, hires: 2'));
  await waitFor(() => expect(localDetail.get('sum-1')).toBe('Budget: 30k, hires: 2'));
  expect(send.mock.calls.map(([, markdown]) => markdown)).toEqual([
    'Budget: 40k',
    'Budget: 30k, hires: 2',
  ]);
  await waitFor(() => expect(kept()).toEqual([]));
});

it('says nothing of a refused edit once its session is over', async () => {
  toastError.mockClear();
  const refused = vi.fn(() => Promise.reject(new Error('503 Service Unavailable')));
  const { result, unmount } = await openRecording(refused);
  act(() => result.current.save('sum-1', 'Budget: 40k'));
  await waitFor(() => expect(toastError).toHaveBeenCalledOnce());

  // Log Out: the session ends, then its page goes and makes its last attempt.
  const { endSession } = await import('../../../lib/session/session-writes');
  await endSession();
  unmount();
  await waitFor(() => expect(refused).toHaveBeenCalledTimes(2));
  await act(() => Promise.resolve());
  expect(toastError).toHaveBeenCalledOnce();
});

it('"Discard" while the retry travels puts the saved text back once that retry has landed', async () => {
  const localDetail = new Map([['sum-1', 'Budget: 30k']]);
  let land = () => {};
  const send = vi
    .fn<(versionId: string, markdown: string) => Promise<void>>()
    .mockRejectedValueOnce(new Error('503 Service Unavailable'))
    .mockImplementationOnce(() => new Promise<void>((resolve) => (land = resolve)))
    .mockResolvedValue(undefined);
  const { useSummarySync } = await import('./useSummarySync');
  const { result } = renderHook(() =>
    useSummarySync({
      writeLocal: (versionId, markdown) => localDetail.set(versionId, markdown),
      readLocal: (versionId) => localDetail.get(versionId),
      recordingId: 'rec-1',
      userId: 'user-ada',
      send,
    }),
  );
  act(() => result.current.save('sum-1', 'Budget: 40k'));
  await waitFor(() => expect(toastError).toHaveBeenCalled());
  act(() => {
    window.dispatchEvent(new Event('focus'));
  });
  await waitFor(() => expect(send).toHaveBeenCalledTimes(2));

  const [, options] = toastError.mock.calls.at(-1) as [string, { action: { onClick: () => void } }];
  act(() => options.action.onClick());
  expect(result.current.unsynced.size).toBe(0);
  act(() => land());
  await waitFor(() => expect(send).toHaveBeenCalledTimes(3));
  expect(send.mock.calls.map(([, markdown]) => markdown)).toEqual([
    'Budget: 40k',
    'Budget: 40k',
    'Budget: 30k',
  ]);
  await waitFor(() => expect(result.current.unsynced.size).toBe(0));
  expect(localDetail.get('sum-1')).toBe('Budget: 30k');
  await waitFor(() => expect(kept()).toEqual([]));
});
