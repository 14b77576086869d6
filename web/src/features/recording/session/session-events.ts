// Who listens to a session, by event. Each listener hears the event in turn; one that
// throws is logged and does not keep the others from hearing it.
import type { LiveCaptionSegment } from '../captions/caption-types';
import type { SessionStatus } from './session-types';

const TAG = '[RecordingSession]';

export type Listener<T> = (value: T) => void;

interface SessionEventValues {
  caption: LiveCaptionSegment;
  status: SessionStatus;
  duration: number;
  error: Error;
  captureLost: boolean;
  microphone: string | null;
}

type SessionEvent = keyof SessionEventValues;

export class SessionEvents {
  private readonly listeners: { [E in SessionEvent]: Set<Listener<SessionEventValues[E]>> } = {
    caption: new Set(),
    status: new Set(),
    duration: new Set(),
    error: new Set(),
    captureLost: new Set(),
    microphone: new Set(),
  };

  on<E extends SessionEvent>(event: E, listener: Listener<SessionEventValues[E]>): () => void {
    const set = this.listeners[event];
    set.add(listener);
    return () => set.delete(listener);
  }

  notify<E extends SessionEvent>(event: E, value: SessionEventValues[E]): void {
    for (const listener of [...this.listeners[event]]) {
      try {
        listener(value);
      } catch (cause) {
        console.error(`${TAG} Listener failed:`, cause);
      }
    }
  }

  clear(): void {
    for (const set of Object.values(this.listeners)) set.clear();
  }
}
