// The speaker store against the stand-in service: each operation refused by the service
// puts back exactly what it changed, in the list, the cached detail and the local copy,
// and says so; a refused change leaves other changes made meanwhile in place.
import { useQuery } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { startStandin, type RunningStandin } from '../../../../../standin/src/harness.ts';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import { signInWithToken } from '../../../test/fake-identity';
import type { RecordingDetail } from '../../recordings/model/types';
import { queryWrapper, testQueryClient } from '../../../test/query-client';

const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock('../../toast', () => ({ toastSuccess: toasts.success, toastError: toasts.error }));

const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const V2 = `/api/v2/transcript-edit/${PLANNING}`;
let standin: RunningStandin;
let desktop: DesktopTestHost;

beforeAll(async () => {
  standin = await startStandin();
});
afterAll(() => standin?.stop());

beforeEach(async () => {
  await standin.control.reset();
  const token = await standin.control.issueToken('user-ada');
  vi.stubEnv('TOLVEK_SERVICE_URL', standin.origin);
  vi.spyOn(console, 'error').mockImplementation(() => {});
  desktop = createDesktopTestHost();
  localStorage.clear();
  (await import('../../session/local-data-owner')).setLocalDataOwner('user-ada');
  await signInWithToken('user-ada', token);
});

afterEach(() => {
  vi.unstubAllEnvs();
  vi.restoreAllMocks();
  toasts.success.mockReset();
  toasts.error.mockReset();
  desktop.dispose();
});

async function openStore() {
  const { useSpeakerStore } = await import('./useSpeakerStore');
  const { recordingDetailKey } = await import('../../recordings/query-keys');
  const { detailSegments } = await import('../../recordings/model/detail-segments');
  const { getCachedRecordingDetail } = await import('../../recordings/cache/recordings-cache');
  const queryClient = testQueryClient();
  queryClient.setQueryData(recordingDetailKey(PLANNING), await fetchRecordingDetail(PLANNING));
  const wrapper = queryWrapper(queryClient);
  const detailFetches = vi.fn(() => Promise.reject(new Error('the test holds the detail')));
  const { result } = renderHook(
    () => {
      const detail = useQuery<RecordingDetail>({
        queryKey: recordingDetailKey(PLANNING),
        queryFn: detailFetches,
        staleTime: Infinity,
      }).data;
      return useSpeakerStore(PLANNING, detailSegments(detail));
    },
    { wrapper },
  );
  await act(() => result.current.loadSpeakers());
  // The query tells its screen a moment after the fetch resolves: wait for the list to show.
  await waitFor(() => expect(result.current.speakers).not.toHaveLength(0));
  const cached = () => queryClient.getQueryData<RecordingDetail>(recordingDetailKey(PLANNING));
  // The local copy is written without waiting; give it a moment to land.
  const local = async () => {
    await new Promise((resolve) => setTimeout(resolve, 50));
    return getCachedRecordingDetail(PLANNING);
  };
  return { store: () => result.current, cached, local, detailFetches };
}

/** The detail as the service holds it now. */
async function fetchRecordingDetail(id: string): Promise<RecordingDetail> {
  const { networkRequester } = await import('../../api/network-requester');
  const { data } = await networkRequester.get<{ data: RecordingDetail }>(
    `/api/v1/recordings/${id}`,
  );
  return data.data;
}

type Store = Awaited<ReturnType<typeof openStore>>['store'] extends () => infer S ? S : never;

describe('a refused speaker operation', () => {
  const cases: [string, string, string, (store: Store) => Promise<unknown>, string][] = [
    ['create', 'POST', `${V2}/speaker`, (s) => s.createSpeaker('Omar'), 'Failed to create speaker'],
    [
      'rename',
      'PUT',
      `${V2}/speaker/spk-ada/rename`,
      (s) => s.renameSpeaker('spk-ada', 'Ada L.'),
      'Failed to rename speaker',
    ],
    [
      'delete',
      'DELETE',
      `${V2}/speaker-by-label/SPEAKER_02`,
      (s) => s.deleteSpeaker('spk-jonas'),
      'Failed to delete speaker',
    ],
    [
      'merge',
      'POST',
      `${V2}/speakers/merge-by-label`,
      (s) => s.mergeSpeakers('spk-ada', ['spk-jonas']),
      'Failed to merge speakers',
    ],
    [
      'change segments',
      'POST',
      `/api/v1/transcript-edit/${PLANNING}/batch`,
      (s) => s.changeSpeakerForSegments([1, 3], 'spk-ada'),
      'Failed to update speaker',
    ],
    [
      'replace all',
      'PUT',
      `${V2}/speaker/replace`,
      (s) => s.replaceAllSegmentsOfSpeaker('spk-jonas', 'spk-ada'),
      'Failed to reassign segments',
    ],
  ];

  it.each(cases)(
    '%s: puts back the list, the detail and its local copy, and says so',
    async (_name, method, path, run, message) => {
      const { store, cached, local } = await openStore();
      const speakersBefore = store().speakers;
      const detailBefore = cached();
      await standin.control.fault({ method, path, status: 500, times: 1 });

      let outcome: unknown;
      await act(async () => {
        outcome = await run(store());
      });

      expect(outcome === false || outcome === null).toBe(true);
      await waitFor(() => expect(store().speakers).toEqual(speakersBefore));
      expect(cached()).toEqual(detailBefore);
      expect(await local()).toEqual(detailBefore);
      expect(toasts.error).toHaveBeenCalledWith(message);
      expect(toasts.success).not.toHaveBeenCalled();
    },
  );
});

describe('speaker operations the service accepts', () => {
  it('show what the service then holds: a merge relabels, a deletion leaves segments without a speaker', async () => {
    const { store, cached } = await openStore();
    await act(async () => {
      expect(await store().mergeSpeakers('spk-ada', ['spk-jonas'])).toBe(true);
      expect(
        await store().deleteSpeaker(
          store().speakers.find((s) => s.name === 'Maya Chen')!.speakerId,
        ),
      ).toBe(true);
    });
    const { detailSegments } = await import('../../recordings/model/detail-segments');
    const labels = (detail: RecordingDetail | undefined) =>
      detailSegments(detail).map((segment) => segment.speakerLabel || segment.speaker);
    expect(labels(cached())).toEqual(labels(await fetchRecordingDetail(PLANNING)));
    expect(labels(cached())[5]).toBe('');
    expect(store().speakers.map((s) => [s.name, s.segmentCount])).toEqual([
      ['Ada Lindqvist', 6],
      ['Speaker 2', 1],
    ]);
    expect(toasts.success.mock.calls).toEqual([['Speakers merged'], ['Speaker deleted']]);
  });

  it.each<[string, (store: Store) => Promise<boolean>]>([
    ['a rename', (s) => s.renameSpeaker('spk-ada', 'Ada L.')],
    ['a merge', (s) => s.mergeSpeakers('spk-ada', ['spk-jonas'])],
    ['a move of every segment', (s) => s.replaceAllSegmentsOfSpeaker('spk-jonas', 'spk-ada')],
    ['a move of some segments', (s) => s.changeSpeakerForSegments([1, 3], 'spk-ada')],
  ])('%s asks for the recording again: the service rewrote its notes', async (_name, run) => {
    const { store, detailFetches } = await openStore();
    await act(async () => {
      expect(await run(store())).toBe(true);
    });
    await waitFor(() => expect(detailFetches).toHaveBeenCalledTimes(1));
  });

  it('keeps a change made while another one was refused', async () => {
    const { store, cached } = await openStore();
    await standin.control.fault({
      method: 'POST',
      path: `/api/v1/transcript-edit/${PLANNING}/batch`,
      status: 500,
      delayMs: 300,
      times: 1,
    });
    await act(async () => {
      const refused = store().changeSpeakerForSegments([1], 'spk-jonas');
      await new Promise((resolve) => setTimeout(resolve, 50));
      const accepted = store().renameSpeaker('spk-ada', 'Ada L.');
      expect(await Promise.all([refused, accepted])).toEqual([false, true]);
    });
    await waitFor(() =>
      expect(store().speakers.find((s) => s.speakerId === 'spk-ada')?.name).toBe('Ada L.'),
    );
    expect(cached()?.speakers?.['SPEAKER_00']?.speakerProfile).toEqual({ name: 'Ada L.' });
    expect(cached()?.transcription).toEqual((await fetchRecordingDetail(PLANNING)).transcription);
  });
});
