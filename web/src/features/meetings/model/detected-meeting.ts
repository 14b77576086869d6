import type { DetectedMeeting } from '../../../platform/host-commands';
import { platformDisplayName } from '../../../lib/meetings/platforms';
import type { MeetingDetectedEvent } from '../../../lib/meetings/window-events';
import type { Meeting } from '../../../lib/recordings/cache/meetings';

/** A meeting the detector reported, as the interface keeps it. */
export interface DetectedMeetingInfo {
  platform: string;
  platformDisplayName: string;
  title?: string;
  url?: string;
  source: 'native_app' | 'browser';
}

export interface CurrentMeeting {
  detected: DetectedMeetingInfo;
  calendarEvent: Meeting | null;
}

/** The detail of the in-page "auto-record-meeting" event. */
export type AutoRecordRequest = CurrentMeeting;

function withOptionalTexts(
  info: Omit<DetectedMeetingInfo, 'title' | 'url'>,
  title: string | null | undefined,
  url: string | null | undefined,
): DetectedMeetingInfo {
  return {
    ...info,
    ...(title ? { title } : {}),
    ...(url ? { url } : {}),
  };
}

export function fromDetectedEvent(event: MeetingDetectedEvent): DetectedMeetingInfo {
  return withOptionalTexts(
    {
      platform: event.platform,
      platformDisplayName: event.platform_display_name,
      source: event.source,
    },
    event.title,
    event.url,
  );
}

export function fromCheckNow(meeting: DetectedMeeting): DetectedMeetingInfo {
  return withOptionalTexts(
    {
      platform: meeting.platform,
      platformDisplayName: platformDisplayName(meeting.platform),
      source: meeting.source,
    },
    meeting.title,
    meeting.url,
  );
}
