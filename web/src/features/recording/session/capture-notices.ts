// The host's word on the captures while a session records: a capture lost (the sound
// server went away, or the microphone did) and one recording again. Whether any capture is
// lost is told once per change, not once per notice.
import { listen, type UnlistenFn } from '../../../platform/host';
import type { AudioCaptureNotice } from '../../../platform/host-types';

export type CaptureNoticeHandler = (notice: AudioCaptureNotice, running: boolean) => void;

export class CaptureNotices {
  private lost: Partial<Record<AudioCaptureNotice['source'], boolean>> = {};
  private reportedLost = false;
  private unlisten: UnlistenFn[] = [];

  /** Hears both notices from now on, with nothing lost so far. */
  async listen(handler: CaptureNoticeHandler): Promise<void> {
    this.lost = {};
    this.reportedLost = false;
    this.unlisten = await Promise.all([
      listen<AudioCaptureNotice>('audio-capture-lost', (notice) => handler(notice, false)),
      listen<AudioCaptureNotice>('audio-capture-restored', (notice) => handler(notice, true)),
    ]);
  }

  stop(): void {
    for (const unlisten of this.unlisten) void unlisten();
    this.unlisten = [];
  }

  /** Notes a capture of `source` lost or back; gives whether any is lost when that changed, else null. */
  changed(source: AudioCaptureNotice['source'], running: boolean): boolean | null {
    this.lost[source] = !running;
    const lost = Object.values(this.lost).some(Boolean);
    if (lost === this.reportedLost) return null;
    this.reportedLost = lost;
    return lost;
  }
}
