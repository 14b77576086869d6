// The recording controller's tests share this: the controller in the desktop with a fake
// host that emits audio events, a fake speech service, audio spooled to memory and a fake
// outbox.
import { act, render } from '@testing-library/react';
import { toast } from 'sonner';
import { afterEach, beforeEach, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';
import { bytesToBase64 } from '../../../platform/desktop/base64';
import { MemorySpoolFs } from '../audio/memory-spool-fs';
import { fakeSocketFactory } from '../transcription/fake-speech-socket';
import type { RecordingContextValue } from '../hooks/useRecording';
import type { OutboxHandOff, OutboxWorkerEvent, RecordingOutbox } from '../recording-outbox';

// Toasts are looked at where they end up: the toast library, which module resets keep.
export const toasts = {
  toastInfo: vi.spyOn(toast, 'info'),
  toastError: vi.spyOn(toast, 'error'),
  toastWarning: vi.spyOn(toast, 'warning'),
};
export const shown = (spy: (typeof toasts)[keyof typeof toasts]) =>
  spy.mock.calls.map(([message]) => message);

export const KEY = '00000000000000000000000000000000005ba9d1';
const pcm = (samples: number[]) => new Uint8Array(Int16Array.from(samples).buffer);
export const payload = (samples: number[]) => ({
  data: bytesToBase64(pcm(samples)),
  length: samples.length * 2,
  sample_rate: 16000,
});

export interface Harness {
  host: FakeHost;
  fs: MemorySpoolFs;
  sockets: ReturnType<typeof fakeSocketFactory>['sockets'];
  outbox: RecordingOutbox & { handedOff: (OutboxHandOff & { bytes: Uint8Array })[] };
  workerEvents: (event: OutboxWorkerEvent) => void;
  value: () => RecordingContextValue;
  flagCalls: () => boolean[];
  /** Renders the controller again with this readiness of the meeting logic. */
  setMeetingReady: (ready: boolean) => void;
  /** Renders the controller again with another user signed in, or none. */
  signIn: (uid: string | null) => void;
  commandCount: (command: string) => number;
}

export async function setUp(
  options: {
    systemAudio?: boolean;
    user?: boolean;
    /** The microphone answers once this settles (a slow device). */
    micOpened?: Promise<void>;
    prepare?: (fs: MemorySpoolFs) => Promise<void>;
    /** The title bar's microphone picker inside the controller. */
    picker?: boolean;
  } = {},
): Promise<Harness> {
  const host = createFakeHost();
  host.invoke.mockImplementation((command: string) => {
    switch (command) {
      case 'start_mic_capture':
      case 'start_mic_capture_device':
        return (options.micOpened ?? Promise.resolve()).then(() => ({
          deviceName: 'Built-in Microphone',
          usedFallback: false,
        }));
      case 'list_mic_devices':
        return Promise.resolve([{ id: 'mic-1', name: 'Built-in Microphone', isDefault: true }]);
      case 'start_all_audio_capture':
        return options.systemAudio === false
          ? Promise.reject(new Error('Screen recording permission denied'))
          : Promise.resolve(null);
      default:
        return Promise.resolve(null);
    }
  });
  installHost(host);
  const fs = new MemorySpoolFs();
  await options.prepare?.(fs);
  const { sockets, create } = fakeSocketFactory();
  let listener: (event: OutboxWorkerEvent) => void = () => undefined;
  const handedOff: Harness['outbox']['handedOff'] = [];
  const outbox = {
    handedOff,
    handOff: vi.fn(async (recording: OutboxHandOff) => {
      const bytes = (await fs.read(recording.file.path))!;
      handedOff.push({ ...recording, bytes });
      await fs.rename(recording.file.path, `outbox/${recording.recordingId}.wav`);
      return { path: `outbox/${recording.recordingId}.wav`, size: recording.file.size };
    }),
    wasHandedOff: vi.fn((sessionId: string) =>
      Promise.resolve(handedOff.some((recording) => recording.sessionId === sessionId)),
    ),
    startWorker: vi.fn(),
    stopWorker: vi.fn(),
    trigger: vi.fn(),
    subscribe: vi.fn((next: (event: OutboxWorkerEvent) => void) => {
      listener = next;
      return () => undefined;
    }),
  };
  // Loaded after the host is installed, as the modules that read it are loaded afresh.
  const [{ RecordingProvider }, { useRecording }, { AuthContext }, { MicrophonePicker }] =
    await Promise.all([
      import('./RecordingProvider'),
      import('../hooks/useRecording'),
      import('../../../lib/auth/useAuth'),
      import('./MicrophonePicker'),
    ]);
  let current: RecordingContextValue | null = null;
  function Probe() {
    current = useRecording();
    return null;
  }
  let user: { uid: string } | null = options.user === false ? null : { uid: 'user-ada' };
  let ready = false;
  const tree = (meetingReady: boolean) => (
    <AuthContext.Provider value={{ user, loading: false } as never}>
      <RecordingProvider
        meetingReady={meetingReady}
        speechKeys={{ deepgram: KEY }}
        speechUrl="ws://speech.test"
        outbox={outbox}
        spool={{ fs, root: () => Promise.resolve('live') }}
        createSocket={create}
      >
        <Probe />
        {options.picker && <MicrophonePicker />}
      </RecordingProvider>
    </AuthContext.Provider>
  );
  const { rerender } = render(tree(false));
  await act(() => Promise.resolve());
  return {
    host,
    fs,
    sockets,
    outbox,
    workerEvents: (event) => act(() => listener(event)),
    value: () => current!,
    flagCalls: () =>
      host.invoke.mock.calls
        .filter(([command]) => command === 'set_recording_state')
        .map(([, args]) => (args as { isRecording: boolean }).isRecording),
    setMeetingReady: (next) => {
      ready = next;
      rerender(tree(ready));
    },
    signIn: (uid) => {
      user = uid ? { uid } : null;
      rerender(tree(ready));
    },
    commandCount: (command) =>
      host.invoke.mock.calls.filter(([called]) => called === command).length,
  };
}

/** For a test file: the console kept quiet, and each test's toasts counted from none. */
export function quietConsoleAndFreshToasts() {
  beforeEach(() => {
    for (const level of ['log', 'warn', 'error', 'debug'] as const)
      vi.spyOn(console, level).mockImplementation(() => undefined);
  });
  afterEach(() => {
    for (const spy of Object.values(toasts)) spy.mockClear();
  });
}

export async function record(harness: Harness) {
  await act(() => harness.value().startRecording('mic-1'));
  await act(async () => {
    harness.sockets.forEach((socket) => socket.open());
    await harness.host.emit('mic-audio-data', payload([1, -1, -32768]));
    await harness.host.emit('system-audio-data', payload([2, -2, -32768, 3, -3]));
  });
}
