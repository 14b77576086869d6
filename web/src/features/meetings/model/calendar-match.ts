// Pairs a detected meeting with the cached calendar meeting it most likely is.
import type { Meeting } from '../../../lib/recordings/cache/meetings';
import type { DetectedMeetingInfo } from './detected-meeting';

const WINDOW_MS = 15 * 60 * 1000;

interface Classification {
  platform?: unknown;
  isCallEvent?: unknown;
}

function classificationOf(meeting: Meeting): Classification {
  const value = meeting.classification;
  return value !== null && typeof value === 'object' ? value : {};
}

function linksMatch(link: string | null, url: string | undefined): boolean {
  // An empty text is contained in every other one, so it must not count as a match.
  if (!link || !url) return false;
  const a = link.toLowerCase();
  const b = url.toLowerCase();
  return a.includes(b) || b.includes(a);
}

function belongsTo(meeting: Meeting, detected: DetectedMeetingInfo): boolean {
  const classification = classificationOf(meeting);
  const platform =
    typeof classification.platform === 'string' ? classification.platform.toLowerCase() : null;
  return (
    platform === detected.platform ||
    linksMatch(meeting.meetingLink, detected.url) ||
    classification.isCallEvent === true ||
    meeting.isCallEvent === true
  );
}

/** The calendar meeting for `detected` at `now`, or null: running meetings first, then the nearest start. */
export function matchCalendarMeeting(
  meetings: readonly Meeting[],
  detected: DetectedMeetingInfo,
  now: number,
): Meeting | null {
  let best: { meeting: Meeting; running: boolean; distance: number } | null = null;
  for (const meeting of meetings) {
    const start = Date.parse(meeting.startTime);
    if (Number.isNaN(start)) continue;
    const end = Date.parse(meeting.endTime);
    const running = start <= now && !Number.isNaN(end) && now <= end;
    const distance = Math.abs(start - now);
    if (!running && distance > WINDOW_MS) continue;
    if (!belongsTo(meeting, detected)) continue;
    const better =
      !best || (running && !best.running) || (running === best.running && distance < best.distance);
    if (better) best = { meeting, running, distance };
  }
  return best?.meeting ?? null;
}
