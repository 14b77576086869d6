// Sign-out while the library's first page is on its way, on the real schema: the late
// answer is dropped, so the next user's library cannot read the previous user's list.
import { QueryClient } from '@tanstack/react-query';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDesktopTestHost, type DesktopTestHost } from '../../test/node/desktop-host';

let desktop: DesktopTestHost | undefined;

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => {
  desktop?.dispose();
  desktop = undefined;
  vi.restoreAllMocks();
});

describe('sign-out with the list on its way', () => {
  it("drops the previous user's list answer that arrives after sign-out", async () => {
    desktop = createDesktopTestHost();
    const [pages, cache, session, { networkRequester }, { wipeLocalData }] = await Promise.all([
      import('../../features/library/api/recordings-page'),
      import('../../lib/recordings/cache/wipe'),
      import('../../lib/session/session-writes'),
      import('../../lib/api/network-requester'),
      import('../../features/auth/lib/local-data-wipe'),
    ]);
    const answers: ((ids: string[]) => void)[] = [];
    vi.spyOn(networkRequester, 'get').mockImplementation(
      () =>
        new Promise((resolve) =>
          answers.push((ids) =>
            resolve({
              ok: true,
              status: 200,
              headers: new Headers(),
              data: { data: ids.map((id) => ({ id })) },
            }),
          ),
        ),
    );
    const cachedIds = () =>
      desktop!.sql.db
        .prepare('SELECT id FROM recordings ORDER BY id')
        .all()
        .map((row) => (row as { id: string }).id);
    type PageFetch = NonNullable<ReturnType<typeof pages.recordingsInfiniteOptions>['queryFn']>;
    const firstPage = () =>
      new QueryClient().fetchInfiniteQuery(pages.recordingsInfiniteOptions(true));

    const previousUser = firstPage();
    await vi.waitFor(() => expect(answers).toHaveLength(1));
    await wipeLocalData({
      endSession: session.endSession,
      clearTokenCache: vi.fn(),
      clearQueryCache: vi.fn(),
      wipeLocalDatabase: cache.wipeLocalDatabase,
      clearBrowserStores: cache.clearBrowserStores,
      localStorage: () => localStorage,
      sessionStorage: () => sessionStorage,
    });
    answers[0]!(['previous-user']);
    await previousUser;

    // A later page of the next user is added behind the late one (without emptying the
    // table first), so once it shows, the late one has had its turn.
    const nextUser = pages.recordingsInfiniteOptions(true).queryFn!({
      pageParam: 'cursor-2',
    } as Parameters<PageFetch>[0]);
    await vi.waitFor(() => expect(answers).toHaveLength(2));
    answers[1]!(['next-user']);
    await nextUser;
    await vi.waitFor(() => expect(cachedIds()).toContain('next-user'));
    expect(cachedIds()).toEqual(['next-user']);
  });
});
