// The main window's root: the providers of every area in their fixed order (each may use
// those outside it), the router, and the window frame with the routed pages. What belongs
// to the machine (permissions, meeting detection, the recording) sits outside the session
// scope; everything of the signed-in session inside it goes with that session.
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { useEffect, type ReactNode } from 'react';
import { BrowserRouter, HashRouter } from 'react-router';
import { AnalyticsProvider } from '../components/AnalyticsProvider';
import { PageViewTracker } from '../components/PageViewTracker';
import { Toaster } from '../components/Toaster';
import { AuthProvider } from '../features/auth/components/AuthProvider';
import { AskTolvekProvider } from '../features/ask-tolvek/components/AskTolvekProvider';
import { DeviceSyncProvider } from '../features/device-sync/components/DeviceSyncProvider';
import { ChangeFeedListener } from '../features/library/components/ChangeFeedListener';
import { PermissionsProvider } from '../features/permissions/components/PermissionsProvider';
import { SearchProvider } from '../features/search/components/SearchProvider';
import { SidebarProvider } from '../features/sidebar/components/SidebarProvider';
import { TitleBar } from './titlebar/TitleBar';
import { TitleBarControlsProvider } from '../features/titlebar/components/TitleBarControlsProvider';
import { UploadProvider } from '../features/uploads/components/UploadProvider';
import { UploadWorkerRunner } from '../features/uploads/components/UploadWorkerRunner';
import { BulkExportProvider } from '../features/exports/hooks/BulkExportProvider';
import { OffscreenMindMapRenderer } from '../features/mindmap/components/OffscreenMindMapRenderer';
import { isDesktop } from '../platform/host';
import { AppRoutes } from './AppRoutes';
import { BulkExportDialogHost } from './exports/BulkExportDialogHost';
import { createExportServices } from './exports/export-services';
import { DesktopMeetingDetection } from './meetings/DesktopMeetingDetection';
import { MeetingPrompts } from './meetings/MeetingPrompts';
import { MenuListener } from './MenuListener';
import { refetchFailedWhenBack, queryClient as sharedQueryClient } from './query-client';
import { RecordingWindowsWhenRecording } from './recording-windows/RecordingWindows';
import { DesktopRecordingProvider } from './recording/DesktopRecordingProvider';
import { SessionScope } from './SessionScope';
import { WindowFrame } from './WindowFrame';

// The desktop loads one page from the host's assets, so routes live in the hash there.
function Router({ children }: { children: ReactNode }) {
  return isDesktop() ? (
    <HashRouter>{children}</HashRouter>
  ) : (
    <BrowserRouter>{children}</BrowserRouter>
  );
}

export function App({ queryClient = sharedQueryClient }: { queryClient?: QueryClient }) {
  useEffect(() => refetchFailedWhenBack(queryClient), [queryClient]);
  return (
    <QueryClientProvider client={queryClient}>
      <AnalyticsProvider>
        <Router>
          <MenuListener />
          <PageViewTracker />
          <AuthProvider>
            <PermissionsProvider>
              {/* The recording outlives a session: it is saved for its own user when they go. */}
              <DesktopMeetingDetection>
                <DesktopRecordingProvider>
                  <RecordingWindowsWhenRecording />
                  <SessionScope>
                    <SearchProvider>
                      <AskTolvekProvider>
                        <DeviceSyncProvider>
                          <UploadProvider>
                            <BulkExportProvider createServices={createExportServices}>
                              <TitleBarControlsProvider>
                                <SidebarProvider>
                                  <Toaster />
                                  <ChangeFeedListener />
                                  <UploadWorkerRunner />
                                  <BulkExportDialogHost />
                                  <OffscreenMindMapRenderer />
                                  {isDesktop() && <MeetingPrompts />}
                                  <WindowFrame titleBar={<TitleBar />}>
                                    <AppRoutes />
                                  </WindowFrame>
                                </SidebarProvider>
                              </TitleBarControlsProvider>
                            </BulkExportProvider>
                          </UploadProvider>
                        </DeviceSyncProvider>
                      </AskTolvekProvider>
                    </SearchProvider>
                  </SessionScope>
                </DesktopRecordingProvider>
              </DesktopMeetingDetection>
            </PermissionsProvider>
          </AuthProvider>
        </Router>
      </AnalyticsProvider>
    </QueryClientProvider>
  );
}
