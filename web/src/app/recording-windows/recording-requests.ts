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

/** Stop from the tray or the overlay: save and queue, or discard without a user. */
export async function stopSequence(context: RequestContext): Promise<void> {
  await context.latest().closeOverlay();
  const userId = context.userId();
  if (!userId) {
    console.log('[RecordingPanel] Cannot upload - no userId');
    context.latest().discardRecording();
    return;
  }
  try {
    await context.latest().stopAndUpload(userId, context.onComplete);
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

/** A meeting detected with automatic recording on: record it and say so in a popup. */
export async function autoStart(
  context: RequestContext,
  request: AutoRecordRequest,
): Promise<void> {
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
  try {
    await startRecording(context);
    context.latest().markAsAutoStarted();
    await context.latest().openOverlay();
    if (detected.platform) {
      invoke('create_auto_record_popup', {
        platform: detected.platform,
        platformDisplayName: detected.platformDisplayName || detected.platform,
      }).catch((cause: unknown) => console.error('[AutoRecord] Failed to show popup:', cause));
    }
    console.log(
      '[AutoRecord] Recording started successfully (auto-started, will auto-stop when meeting ends)',
    );
  } catch (cause) {
    console.error('[AutoRecord] Failed to start recording:', cause);
  }
}

/** The meeting of an automatic recording ended: save it. A hand-started one keeps running. */
export async function autoStop(context: RequestContext): Promise<void> {
  const recording = context.latest();
  if (!recording.wasAutoStarted || !isRecordingActive(recording.status)) return;
  const userId = context.userId();
  if (!userId) {
    console.log('[RecordingContext] Cannot auto-stop - no userId');
    return;
  }
  console.log('[RecordingContext] Meeting ended - auto-stopping recording');
  try {
    if (recording.isOverlayOpen) await recording.closeOverlay();
    const saved = await context.latest().stopAndUpload(userId, context.onComplete);
    if (saved) toastInfo('Meeting ended - recording saved');
  } catch (cause) {
    console.error('[RecordingContext] Failed to auto-stop recording:', cause);
  }
}
