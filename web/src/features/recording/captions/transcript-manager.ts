// Turns the interim and final captions of both sources into paragraphs ("boxes") of one
// speaker: a box grows while its speaker talks, ends when the other source says something
// final, and is cut near 400 characters. A preview of words not yet final is offered
// separately and takes the place of the box it will become.
import type { AudioSource } from '../audio/audio-chunk';
import { speakerOf, type CaptionBox } from './caption-types';
import { SPLIT_THRESHOLD, splitCaptionText } from './split-caption-text';

export interface CaptionInput {
  source: AudioSource;
  text: string;
  timestamp: number;
  isFinal: boolean;
}

type BoxListener = (box: CaptionBox) => void;

let boxCounter = 0;
let interimCounter = 0;
const newBoxId = () => `box_${Date.now()}_${++boxCounter}`;
const newInterimId = () => `interim_${Date.now()}_${++interimCounter}`;

const other = (source: AudioSource): AudioSource => (source === 'input' ? 'output' : 'input');

export class TranscriptManager {
  private open: Record<AudioSource, CaptionBox | null> = { input: null, output: null };
  private interimText: Record<AudioSource, string> = { input: '', output: '' };
  private interimId: Record<AudioSource, string | null> = { input: null, output: null };
  private finished: CaptionBox[] = [];
  private boxListeners = new Set<BoxListener>();
  private updateListeners = new Set<BoxListener>();
  private interimListeners = new Set<BoxListener>();

  addSegment(caption: CaptionInput): void {
    const source = caption.source;
    const text = caption.text.trim();
    if (!caption.isFinal) {
      this.interimText[source] = text;
      this.emitInterim(source);
      return;
    }
    const rememberedId = this.interimId[source];
    this.interimText[source] = '';
    this.interimId[source] = null;

    // A final line of one speaker ends the other speaker's paragraph.
    this.finishOpen(other(source));

    const box = this.open[source] ?? {
      id: rememberedId ?? newBoxId(),
      speaker: speakerOf(source),
      text: '',
      startTime: caption.timestamp,
      source,
    };
    this.open[source] = box;
    const combined = box.text ? `${box.text} ${text}` : text;

    if (combined.length >= SPLIT_THRESHOLD) {
      const { kept, rest } = splitCaptionText(combined);
      box.text = kept;
      this.finish(box);
      this.open[source] = rest
        ? { id: newBoxId(), speaker: speakerOf(source), text: rest, startTime: Date.now(), source }
        : null;
      return;
    }
    box.text = combined;
    this.emit(this.updateListeners, { ...box }, 'box update');
  }

  flush(): void {
    for (const source of ['input', 'output'] as const) {
      if (this.open[source]?.text.trim()) this.finishOpen(source);
    }
  }

  reset(): void {
    this.open = { input: null, output: null };
    this.interimText = { input: '', output: '' };
    this.interimId = { input: null, output: null };
    this.finished = [];
  }

  dispose(): void {
    this.reset();
    this.boxListeners.clear();
    this.updateListeners.clear();
    this.interimListeners.clear();
  }

  onBox(listener: BoxListener): void {
    this.boxListeners.add(listener);
  }
  offBox(listener: BoxListener): void {
    this.boxListeners.delete(listener);
  }
  onBoxUpdate(listener: BoxListener): void {
    this.updateListeners.add(listener);
  }
  offBoxUpdate(listener: BoxListener): void {
    this.updateListeners.delete(listener);
  }
  onInterim(listener: BoxListener): void {
    this.interimListeners.add(listener);
  }
  offInterim(listener: BoxListener): void {
    this.interimListeners.delete(listener);
  }

  getBoxes(): CaptionBox[] {
    return [...this.finished];
  }

  getOpenBoxes(): { mic: CaptionBox | null; system: CaptionBox | null } {
    return { mic: this.open.input, system: this.open.output };
  }

  private finishOpen(source: AudioSource): void {
    const box = this.open[source];
    this.open[source] = null;
    if (box) this.finish(box);
  }

  private finish(box: CaptionBox): void {
    if (!box.text.trim()) return;
    this.finished.push(box);
    this.emit(this.boxListeners, { ...box }, 'box');
  }

  private emitInterim(source: AudioSource): void {
    const interim = this.interimText[source];
    if (!interim) return;
    const box = this.open[source];
    let id = box?.id;
    if (!id) {
      this.interimId[source] ??= newInterimId();
      id = this.interimId[source];
    }
    this.emit(
      this.interimListeners,
      {
        id,
        speaker: speakerOf(source),
        text: box?.text ? `${box.text} ${interim}` : interim,
        startTime: box?.startTime ?? Date.now(),
        source,
      },
      'interim',
    );
  }

  private emit(listeners: Set<BoxListener>, box: CaptionBox, kind: string): void {
    for (const listener of [...listeners]) {
      try {
        listener(box);
      } catch (cause) {
        console.error(`[TranscriptManager] Error in ${kind} callback:`, cause);
      }
    }
  }
}
