import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { wipeLocalData, type LocalDataStores } from './local-data-wipe';

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('local-data wipe', () => {
  const steps: (keyof LocalDataStores)[] = [
    'endSession',
    'clearTokenCache',
    'clearQueryCache',
    'wipeLocalDatabase',
    'clearBrowserStores',
    'localStorage',
    'sessionStorage',
  ];
  it.each(steps)('runs every other step when %s fails', async (failing) => {
    const removeItem = vi.fn();
    const clearSession = vi.fn();
    const local = { removeItem, key: () => null, length: 0 } as unknown as Storage;
    const session = { clear: clearSession } as unknown as Storage;
    const stores: LocalDataStores = {
      endSession: vi.fn(() => Promise.resolve()),
      clearTokenCache: vi.fn(),
      clearQueryCache: vi.fn(),
      wipeLocalDatabase: vi.fn(() => Promise.resolve()),
      clearBrowserStores: vi.fn(() => Promise.resolve()),
      localStorage: () => local,
      sessionStorage: () => session,
    };
    const broken = new Error(`${failing} broke`);
    stores[failing] = vi.fn(() => {
      throw broken;
    });

    await wipeLocalData(stores);

    const ran = {
      endSession: stores.endSession,
      clearTokenCache: stores.clearTokenCache,
      clearQueryCache: stores.clearQueryCache,
      wipeLocalDatabase: stores.wipeLocalDatabase,
      clearBrowserStores: stores.clearBrowserStores,
    };
    for (const [name, step] of Object.entries(ran)) expect(step, name).toHaveBeenCalledOnce();
    if (failing !== 'localStorage') expect(removeItem).toHaveBeenCalled();
    if (failing !== 'sessionStorage') expect(clearSession).toHaveBeenCalledOnce();
    expect(console.warn).toHaveBeenCalledExactlyOnceWith(
      'Failed to clear local data on sign out:',
      broken,
    );
  });
});
