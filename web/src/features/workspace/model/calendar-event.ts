// One event of the calendar service, read into a single shape whatever naming the
// service used (camelCase or snake_case, fields inside the classification).
import type { GradientData } from '../../../lib/recordings/model/gradient';

export interface CalendarEventClassification {
  isCallEvent: boolean;
  confidence: number;
  indicators?: unknown[];
  meetingLink?: string;
  platform?: string;
}

export interface CalendarEventRecording {
  id: string;
  title: string;
  duration?: number;
  createdAt?: unknown;
  recordingAt?: unknown;
  description?: string;
  gradientData?: GradientData | null;
}

export interface CalendarEvent {
  id: string;
  summary: string | null;
  description: string | null;
  location: string | null;
  startTime: string;
  endTime: string;
  meetingLink: string | null;
  calendarId: string | null;
  eventId: string | null;
  provider: string | null;
  isCallEvent: boolean;
  attendeeCount: number | null;
  metadata: Record<string, unknown> | null;
  classification: CalendarEventClassification | null;
  recording: CalendarEventRecording | null;
  createdAt: unknown;
  updatedAt: unknown;
  /** Made up here because the service sent no id: never sent back as a link. */
  synthetic?: true;
}

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);
const text = (value: unknown): string | null => (typeof value === 'string' ? value : null);
const idText = (value: unknown): string | null =>
  typeof value === 'string' && value !== ''
    ? value
    : typeof value === 'number' && Number.isFinite(value)
      ? String(value)
      : null;

function readClassification(value: unknown): CalendarEventClassification | null {
  if (!isObject(value)) return null;
  if (typeof value.isCallEvent !== 'boolean' || typeof value.confidence !== 'number') return null;
  return {
    isCallEvent: value.isCallEvent,
    confidence: value.confidence,
    ...(Array.isArray(value.indicators) ? { indicators: value.indicators } : {}),
    ...(typeof value.meetingLink === 'string' ? { meetingLink: value.meetingLink } : {}),
    ...(typeof value.platform === 'string' ? { platform: value.platform } : {}),
  };
}

function readRecording(value: unknown): CalendarEventRecording | null {
  if (!isObject(value)) return null;
  const id = value.id ?? value.recordingId;
  if (typeof id !== 'string') return null;
  return {
    id,
    title: text(value.title) ?? 'Meeting recording',
    ...(typeof value.duration === 'number' && Number.isFinite(value.duration)
      ? { duration: value.duration }
      : {}),
    createdAt: value.createdAt,
    recordingAt: value.recordingAt,
    ...(typeof value.description === 'string' ? { description: value.description } : {}),
    gradientData: isObject(value.gradientData)
      ? (value.gradientData as unknown as GradientData)
      : null,
  };
}

export function normalizeCalendarEvent(raw: unknown, now: () => number = Date.now): CalendarEvent {
  const event = isObject(raw) ? raw : {};
  const classification = readClassification(event.classification);
  const startTime = text(event.startTime) ?? text(event.start_time) ?? '';
  const endTime = text(event.endTime) ?? text(event.end_time) ?? '';
  const givenId = idText(event.id) ?? idText(event.eventId);
  const calendarId = text(event.calendarId);
  const id = givenId ?? `${calendarId || 'event'}-${startTime || endTime || String(now())}`;
  return {
    id,
    summary: text(event.summary) ?? text(event.title),
    description: text(event.description),
    location: text(event.location),
    startTime,
    endTime,
    meetingLink:
      text(event.meetingLink) ?? text(event.meeting_link) ?? classification?.meetingLink ?? null,
    calendarId,
    eventId: text(event.eventId),
    provider: text(event.provider),
    isCallEvent:
      typeof event.isCallEvent === 'boolean'
        ? event.isCallEvent
        : (classification?.isCallEvent ?? false),
    attendeeCount:
      typeof event.attendeeCount === 'number' && Number.isFinite(event.attendeeCount)
        ? event.attendeeCount
        : null,
    metadata: isObject(event.metadata) ? event.metadata : null,
    classification,
    recording: readRecording(event.recording),
    createdAt: event.createdAt ?? null,
    updatedAt: event.updatedAt ?? null,
    ...(givenId === null ? { synthetic: true as const } : {}),
  };
}

/** The events of a reply, normalised, earliest first (an unreadable start counts as 0). */
export function sortedCalendarEvents(events: unknown): CalendarEvent[] {
  if (!Array.isArray(events)) return [];
  const startOf = (event: CalendarEvent) => Date.parse(event.startTime) || 0;
  return events
    .map((event) => normalizeCalendarEvent(event))
    .sort((a, b) => startOf(a) - startOf(b));
}
