// The window's few module-level stores that hold something of the signed-in user forget it
// when the session ends, so the next user's screens start from nothing of it.
import { describe, expect, it, vi } from 'vitest';
import { emitInPage, InPageEvents } from '../lib/in-page-events';
import type { DeviceConnectionState } from '../features/device-sync/hooks/useDeviceSync';

const endSession = () => emitInPage(InPageEvents.AUTH_LOGOUT);

describe('at the end of a session', () => {
  it('forgets the Bulk Export dialog asked for, with the recordings it offered', async () => {
    const request = await import('./exports/bulk-export-request');
    const onClosed = vi.fn();
    request.openBulkExportDialog([{ id: 'rec-ada' }], onClosed);
    endSession();
    expect(request.bulkExportRequest()).toBeNull();
    expect(request.lastOfferedRecordings()).toEqual([]);
    expect(onClosed).not.toHaveBeenCalled();
  });

  it('opens the next library at its top', async () => {
    const scroll = await import('./library/library-scroll');
    const adas = { scrollTop: 0 } as HTMLElement;
    scroll.attachLibraryScroller(adas);
    adas.scrollTop = 840;
    scroll.rememberLibraryScroll();
    scroll.attachLibraryScroller(null);
    endSession();
    const next = { scrollTop: 0 } as HTMLElement;
    scroll.attachLibraryScroller(next);
    expect(next.scrollTop).toBe(0);
  });

  it('drops a press of Sync that no page took yet', async () => {
    const sheet = await import('./library/sync-sheet-request');
    sheet.requestSyncSheet({ status: 'connected' } as unknown as DeviceConnectionState);
    endSession();
    const taken = vi.fn();
    sheet.onSyncSheetRequest(taken)();
    expect(taken).not.toHaveBeenCalled();
  });
});
