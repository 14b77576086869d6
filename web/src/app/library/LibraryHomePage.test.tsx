import { act, render, screen } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import type { DeviceConnectionState } from '../../features/device-sync/hooks/useDeviceSync';
import { LibraryHomePage } from './LibraryHomePage';
import { requestSyncSheet } from './sync-sheet-request';

// The page's neighbours stand in as markers of whether they are open.
vi.mock('./LibraryHome', () => ({ LibraryHome: () => null }));
vi.mock('../../features/uploads/components/ImportRecordingDialog', () => ({
  ImportRecordingDialog: () => null,
}));
vi.mock('../../features/uploads/components/FileDropOverlay', () => ({
  FileDropOverlay: () => null,
}));
vi.mock('../../features/uploads/hooks/useFileDropImport', () => ({
  useFileDropImport: () => ({ isDragging: false }),
}));
vi.mock('../../features/device-sync/components/TolvekDriveSyncSheet', () => ({
  TolvekDriveSyncSheet: ({ isOpen }: { isOpen: boolean }) => (isOpen ? <p>sync sheet</p> : null),
}));
vi.mock('../../features/device-sync/components/WebSyncOnboarding', () => ({
  WebSyncOnboarding: ({ isOpen }: { isOpen: boolean }) => (isOpen ? <p>sync guide</p> : null),
}));
const device: { connectionState: DeviceConnectionState } = vi.hoisted(() => ({
  connectionState: 'connected',
}));
vi.mock('../../features/device-sync/hooks/useDeviceSync', () => ({
  useDeviceSync: () => ({
    connectionState: device.connectionState,
    requestDirectoryAccess: vi.fn(),
  }),
  useSyncProgress: () => null,
}));

const renderPage = () =>
  render(
    <QueryClientProvider client={new QueryClient()}>
      <LibraryHomePage />
    </QueryClientProvider>,
  );

describe('the Sync button and the library page', () => {
  it.each([
    ['connected', 'sync sheet'],
    ['disconnected', 'sync guide'],
  ] as const)('a press while the page is mounted opens the %s drive’s %s', (connection, shown) => {
    device.connectionState = connection;
    renderPage();
    expect(screen.queryByText(shown)).toBeNull();
    act(() => requestSyncSheet());
    expect(screen.getByText(shown)).toBeInTheDocument();
  });

  it('a press made before the page has loaded opens the sheet once it mounts, and only once', () => {
    device.connectionState = 'connected';
    act(() => requestSyncSheet());
    const first = renderPage();
    expect(screen.getByText('sync sheet')).toBeInTheDocument();
    first.unmount();
    renderPage();
    expect(screen.queryByText('sync sheet')).toBeNull();
  });
});
