// Recordings started and stopped from outside the library page: the menus, the meeting
// card, the overlay and the meeting detector. Each runs through the controller.
import { MeetingEvents } from '../../lib/meetings/window-events';
import { toastInfo } from '../../lib/toast';
import { invoke, listen } from '../../platform/host';
import type { AutoRecordRequest } from '../../features/meetings/model/detected-meeting';
import { isRecordingActive, type RecordingControls } from './recording-controls';

export const MENU_SETTLE_MS = 50;
export const OVERLAY_SHOWN_TIMEOUT_MS = 2000;

export interface RequestContext {
  latest: () => RecordingControls;
  userId: () => string | null;
  /** True when the microphone (and on macOS screen recording) is granted. */
  permissionsGranted: () => Promise<boolean>;
  navigate: (path: string) => void;
  /** The library list refresh after a saved recording. */
  onComplete?: () => void;
  /** The automatic start on its way, if any. */
  autoStarting: { current: AutoStart | null };
}

/** An automatic start on its way, and whether its meeting ended meanwhile. */
export interface AutoStart {
  meetingEnded: boolean;
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

async function startRecording(context: RequestContext): Promise<void> {
  const recording = context.latest();
  await recording.startRecording(recording.inputDevice?.id ?? null);
}

async function allowed(context: RequestContext): Promise<boolean> {
  if (await context.permissionsGranted()) return true;
  context.navigate('/onboarding');
  return false;
}

/** "New Conversation" from a menu: the library comes forward and a recording starts. */
export async function startFromMenu(context: RequestContext): Promise<void> {
  // The menu and the tray send it while a recording runs too; starting again would
  // throw that recording away.
  if (isRecordingActive(context.latest().status)) return;
  await pause(MENU_SETTLE_MS);
  context.navigate('/app');
  try {
    if (!(await allowed(context))) return;
    await startRecording(context);
    await context.latest().openOverlay();
  } catch (cause) {
    console.error('[RecordingPanel] Failed to start recording from menu:', cause);
  }
}

/** Resolves when the overlay reports it is on screen, or after the time-out. */
async function overlayShownOrTimeout(timeoutMs: number): Promise<void> {
  let settle: (shown: boolean) => void = () => {};
  const shown = new Promise<boolean>((resolve) => (settle = resolve));
  const stop = await listen(MeetingEvents.OVERLAY_SHOWN, () => settle(true));
  const timer = setTimeout(() => settle(false), timeoutMs);
  try {
    if (!(await shown)) {
      console.warn('[RecordingPanel] Overlay shown timeout - hiding main window anyway');
    }
  } finally {
    clearTimeout(timer);
    void stop();
  }
}

/** Record on the meeting card: the main window records, then steps aside for the overlay. */
export async function startFromCard(context: RequestContext): Promise<void> {
  console.log('[RecordingPanel] Starting recording from notification');
  void invoke('focus_main_window').catch(() => {});
  await pause(MENU_SETTLE_MS);
  // A click got there first: that recording is the one the card asked for.
  if (isRecordingActive(context.latest().status)) return;
  try {
    if (!(await allowed(context))) return;
    await startRecording(context);
    // Listening before the overlay opens, so a quick report is not missed.
    const overlayShown = overlayShownOrTimeout(OVERLAY_SHOWN_TIMEOUT_MS);
    await context.latest().openOverlay();
    await overlayShown;
    await invoke('hide_main_window');
  } catch (cause) {
    console.error('[RecordingPanel] Failed to start recording from notification:', cause);
    await invoke('close_overlay_window').catch(() => {});
  }
}

/**
 * Stop from the tray or the overlay: save and queue for the user who started the
 * recording, signed in now or not.
 */
export async function stopSequence(context: RequestContext): Promise<void> {
  await context.latest().closeOverlay();
  try {
    await context.latest().stopAndUpload(context.onComplete);
  } catch (cause) {
    console.error('[RecordingPanel] stopAndUpload failed:', cause);
  }
}

/**
 * The user quit while a recording ran: it is stopped and handed to the outbox as a Stop
 * would, then the host is told it may end (it ends anyway after a while).
 */
export async function saveThenQuit(context: RequestContext): Promise<void> {
  try {
    if (isRecordingActive(context.latest().status)) await stopSequence(context);
  } finally {
    await invoke('quit_app').catch((cause: unknown) =>
      console.error('[RecordingPanel] Could not quit:', cause),
    );
  }
}

/**
 * A meeting detected with automatic recording on: record it and say so in a popup. A meeting
 * that ends while its recording is starting is saved as soon as the start completes.
 */
export async function autoStart(
  context: RequestContext,
  request: AutoRecordRequest,
): Promise<void> {
  const underWay = context.autoStarting.current;
  if (underWay) {
    // The meeting is on again (or still): the recording starting is its recording.
    console.log('[AutoRecord] A recording is starting already for this meeting');
    underWay.meetingEnded = false;
    return;
  }
  const recording = context.latest();
  if (isRecordingActive(recording.status)) {
    console.log('[AutoRecord] Already recording, skipping auto-record. Status:', recording.status);
    return;
  }
  // A recording nobody owns could be neither saved nor stopped by its meeting.
  if (!context.userId()) {
    console.log('[AutoRecord] No signed-in user, not recording automatically');
    return;
  }
  const { detected } = request;
  console.log(
    '[AutoRecord] Starting recording automatically... Current status:',
    recording.status,
    'Platform:',
    detected.platformDisplayName || detected.platform,
  );
  const run: AutoStart = { meetingEnded: false };
  context.autoStarting.current = run;
  try {
    await startRecording(context);
    context.latest().markAsAutoStarted();
    if (!run.meetingEnded) {
      await context.latest().openOverlay();
      if (detected.platform && !run.meetingEnded) {
        invoke('create_auto_record_popup', {
          platform: detected.platform,
          platformDisplayName: detected.platformDisplayName || detected.platform,
        }).catch((cause: unknown) => console.error('[AutoRecord] Failed to show popup:', cause));
      }
      console.log(
        '[AutoRecord] Recording started successfully (auto-started, will auto-stop when meeting ends)',
      );
    }
  } catch (cause) {
    console.error('[AutoRecord] Failed to start recording:', cause);
    return;
  } finally {
    context.autoStarting.current = null;
  }
  if (run.meetingEnded) {
    console.log('[AutoRecord] The meeting ended while its recording started');
    await saveMeetingRecording(context);
  }
}

/**
 * The meeting of an automatic recording ended: save it for the user who started it. A
 * hand-started one keeps running.
 */
export async function autoStop(context: RequestContext): Promise<void> {
  const starting = context.autoStarting.current;
  if (starting) {
    // Acted on once the start completes: a recording never stops by itself otherwise.
    starting.meetingEnded = true;
    return;
  }
  const recording = context.latest();
  if (!recording.wasAutoStarted || !isRecordingActive(recording.status)) return;
  await saveMeetingRecording(context);
}

async function saveMeetingRecording(context: RequestContext): Promise<void> {
  console.log('[RecordingContext] Meeting ended - auto-stopping recording');
  try {
    const recording = context.latest();
    if (recording.isOverlayOpen) await recording.closeOverlay();
    const saved = await context.latest().stopAndUpload(context.onComplete);
    if (saved) toastInfo('Meeting ended - recording saved');
  } catch (cause) {
    console.error('[RecordingContext] Failed to auto-stop recording:', cause);
  }
}
