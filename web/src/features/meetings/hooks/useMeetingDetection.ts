import { createContext, useContext } from 'react';
import type { CurrentMeeting, DetectedMeetingInfo } from '../model/detected-meeting';

export interface MeetingDetectionValue {
  isEnabled: boolean;
  isDetecting: boolean;
  currentMeeting: CurrentMeeting | null;
  hasPromptedForCurrentMeeting: boolean;
  error: string | null;
  isAutoRecordEnabled: boolean;
  mutedPlatforms: ReadonlySet<string>;
  /** The switch's latest value, for handlers registered once. */
  readAutoRecordEnabled: () => boolean;
  startDetection: () => Promise<void>;
  stopDetection: () => void;
  checkNow: () => Promise<DetectedMeetingInfo | null>;
  markAsPrompted: () => void;
  resetPromptedState: () => void;
  setEnabled: (on: boolean) => void;
  setAutoRecordEnabled: (on: boolean) => void;
  mutePlatform: (platform: string) => void;
  unmutePlatform: (platform: string) => void;
}

export const MeetingDetectionContext = createContext<MeetingDetectionValue | null>(null);

/** The meeting logic of the main window; null outside its provider (in a browser). */
export function useMeetingDetection(): MeetingDetectionValue | null {
  return useContext(MeetingDetectionContext);
}
