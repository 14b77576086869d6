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
  ] as const)('a press on a %s button opens the %s', (connection, shown) => {
    device.connectionState = connection;
    renderPage();
    expect(screen.queryByText(shown)).toBeNull();
    act(() => requestSyncSheet(connection));
    expect(screen.getByText(shown)).toBeInTheDocument();
  });

  it('a press answers the state the button showed, before the page has caught up with it', () => {
    device.connectionState = 'disconnected';
    renderPage();
    act(() => requestSyncSheet('connected'));
    expect(screen.getByText('sync sheet')).toBeInTheDocument();
    expect(screen.queryByText('sync guide')).toBeNull();
  });

  it('a press made before the page has loaded opens the sheet once it mounts, and only once', () => {
    device.connectionState = 'connected';
    requestSyncSheet('connected');
    const first = renderPage();
    expect(screen.getByText('sync sheet')).toBeInTheDocument();
    first.unmount();
    renderPage();
    expect(screen.queryByText('sync sheet')).toBeNull();
  });
});
