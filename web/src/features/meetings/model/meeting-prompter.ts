// The main window's side of offering a recording in the notification card: whether to
// offer a detected meeting, the request to the card, and what the user declined.
import { emitTo, invoke } from '../../../platform/host';
import { platformDisplayName } from '../../../lib/meetings/platforms';
import {
  MeetingEvents,
  WindowLabels,
  type MeetingDetectedEvent,
  type NotificationRequest,
} from '../../../lib/meetings/window-events';
import { waitForNotificationWindow } from './notification-window';

/** No card right after a recording ends: the meeting's own end would otherwise offer it again. */
export const QUIET_TIME_MS = 5000;

export interface ActivePrompt {
  declineKey: string;
  appName: string;
  bundleId: string;
}

export type RecorderStatus = 'idle' | 'recording' | 'paused' | 'stopped';

export interface PrompterOptions {
  /** Apps the user asked never to be offered. */
  mutedApps: ReadonlySet<string>;
  now?: () => number;
}

const isActive = (status: RecorderStatus) => status === 'recording' || status === 'paused';

export function declineKeyOf(meeting: Pick<MeetingDetectedEvent, 'platform' | 'url'>): string {
  return `meeting:${meeting.platform}:${meeting.url ?? ''}`;
}

function closeCard(): void {
  invoke('close_notification_window').catch(() => {});
}

export class MeetingPrompter {
  private showing = false;
  private prompt: ActivePrompt | null = null;
  private readonly declined = new Set<string>();
  // Bumped whenever the detection listeners go away, so a prompt waiting for the card
  // window knows it was overtaken.
  private generation = 0;
  private status: RecorderStatus = 'idle';
  // When the last recording was stopped or discarded.
  private quietTimeStart: number | null = null;
  private readAutoRecord: () => boolean = () => false;
  private readonly mutedApps: ReadonlySet<string>;
  private readonly now: () => number;

  constructor(options: PrompterOptions) {
    this.mutedApps = options.mutedApps;
    this.now = options.now ?? Date.now;
  }

  /** Where the automatic-recording switch's latest value is read. */
  setAutoRecordReader(read: () => boolean): void {
    this.readAutoRecord = read;
  }

  /** The recording controller's status, on every change. */
  setRecorderStatus(status: RecorderStatus): void {
    const before = this.status;
    this.status = status;
    if (isActive(before) && !isActive(status)) this.quietTimeStart = this.now();
    if (!isActive(before) && isActive(status)) this.onRecordingStarted();
  }

  get isShowing(): boolean {
    return this.showing;
  }

  get activePrompt(): ActivePrompt | null {
    return this.prompt;
  }

  /** The detection listeners were removed (readiness lost or unmounted). */
  detach(): void {
    this.generation += 1;
  }

  async onMeetingDetected(meeting: MeetingDetectedEvent): Promise<void> {
    if (this.readAutoRecord() || isActive(this.status)) return;
    const declineKey = declineKeyOf(meeting);
    if (this.showing) {
      if (this.prompt?.declineKey === declineKey) return;
      closeCard();
      this.forget();
    }
    const quietStart = this.quietTimeStart;
    if (quietStart !== null && this.now() - quietStart < QUIET_TIME_MS) return;
    if (this.declined.has(declineKey) || this.mutedApps.has(meeting.platform)) return;

    const appName = meeting.title || platformDisplayName(meeting.platform);
    const prompt: ActivePrompt = { declineKey, appName, bundleId: meeting.platform };
    this.showing = true;
    this.prompt = prompt;
    const generation = this.generation;
    try {
      await waitForNotificationWindow();
      // A newer meeting took the card meanwhile: it sends its own request, and this one
      // must not arrive after it and put the older meeting back on the card.
      if (this.prompt !== prompt) return;
      if (generation !== this.generation) {
        this.forget();
        return;
      }
      const request: NotificationRequest = {
        title: 'Meeting detected',
        message: appName,
        actionLabel: 'Start recording',
        appName,
        bundleId: meeting.platform,
      };
      await emitTo(WindowLabels.NOTIFICATION, MeetingEvents.NOTIFICATION_SHOW, request);
    } catch {
      if (this.prompt === prompt) this.forget();
    }
  }

  onMeetingEnded(): void {
    this.declined.clear();
    if (!this.showing) return;
    closeCard();
    this.forget();
  }

  onDismissed(): void {
    if (this.prompt) this.declined.add(this.prompt.declineKey);
    this.forget();
  }

  onStartRecording(): void {
    this.forget();
  }

  /** A recording started: the card has nothing left to offer. */
  onRecordingStarted(): void {
    if (!this.showing) return;
    this.forget();
    closeCard();
  }

  private forget(): void {
    this.showing = false;
    this.prompt = null;
  }
}
