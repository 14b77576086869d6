import type { ReactNode } from 'react';
import { MeetingDetectionProvider } from '../../features/meetings/components/MeetingDetectionProvider';
import { isDesktop } from '../../platform/host';
import { useMeetingReadiness } from './useMeetingReadiness';

function WithReadiness({ children }: { children: ReactNode }) {
  const { ready, userId } = useMeetingReadiness();
  return (
    <MeetingDetectionProvider ready={ready} userId={userId}>
      {children}
    </MeetingDetectionProvider>
  );
}

/** The meeting logic of the main window; a browser has no detector and gets none. */
export function DesktopMeetingDetection({ children }: { children: ReactNode }) {
  return isDesktop() ? <WithReadiness>{children}</WithReadiness> : <>{children}</>;
}
