// The captions a session shows: the boxes the transcript manager builds from both
// transcription connections, each listed once by its id and replaced as it grows.
import type { CaptionBox, LiveCaptionSegment } from '../captions/caption-types';
import { TranscriptManager, type CaptionInput } from '../captions/transcript-manager';

export class SessionCaptions {
  private readonly boxes = new TranscriptManager();
  private list: LiveCaptionSegment[] = [];

  constructor(onCaption: (caption: LiveCaptionSegment) => void) {
    this.boxes.onBox((box) => onCaption(this.keep(box, true)));
    this.boxes.onBoxUpdate((box) => onCaption(this.keep(box, false)));
    this.boxes.onInterim((box) => onCaption(this.keep(box, false)));
  }

  get segments(): LiveCaptionSegment[] {
    return this.list;
  }

  add(caption: CaptionInput): void {
    this.boxes.addSegment(caption);
  }

  /** Ends the boxes being built, so that they are listed as final. */
  flush(): void {
    this.boxes.flush();
  }

  /** Forgets the boxes being built; the list stays until `clear`. */
  reset(): void {
    this.boxes.reset();
  }

  clear(): void {
    this.list = [];
  }

  private keep(box: CaptionBox, isFinal: boolean): LiveCaptionSegment {
    const caption: LiveCaptionSegment = {
      id: box.id,
      source: box.source,
      speaker: box.speaker,
      text: box.text,
      timestamp: box.startTime,
      createdAt: Date.now(),
      isFinal,
    };
    const index = this.list.findIndex((existing) => existing.id === caption.id);
    this.list =
      index === -1
        ? [...this.list, caption]
        : this.list.map((existing, at) => (at === index ? caption : existing));
    return caption;
  }
}
