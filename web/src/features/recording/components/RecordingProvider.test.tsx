// The controller in the desktop with a fake host that emits audio events, a fake speech
// service, audio spooled to memory and a fake outbox.
import { act, render, waitFor } from '@testing-library/react';
import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';
import { bytesToBase64 } from '../../../platform/desktop/base64';
import { MemorySpoolFs } from '../audio/memory-spool-fs';
import { PcmSpool } from '../audio/pcm-spool';
import { writeManifest } from '../session/recording-manifest';
import { fakeSocketFactory } from '../transcription/fake-speech-socket';
import { IDLE_TIMEOUT_MS } from '../../../lib/when-idle';
import type { RecordingContextValue } from '../hooks/useRecording';
import type { OutboxHandOff, OutboxWorkerEvent, RecordingOutbox } from '../recording-outbox';

// Toasts are looked at where they end up: the toast library, which module resets keep.
const toasts = {
  toastInfo: vi.spyOn(toast, 'info'),
  toastError: vi.spyOn(toast, 'error'),
  toastWarning: vi.spyOn(toast, 'warning'),
};
const shown = (spy: (typeof toasts)[keyof typeof toasts]) =>
  spy.mock.calls.map(([message]) => message);

const KEY = '00000000000000000000000000000000005ba9d1';
const pcm = (samples: number[]) => new Uint8Array(Int16Array.from(samples).buffer);
const payload = (samples: number[]) => ({
  data: bytesToBase64(pcm(samples)),
  length: samples.length * 2,
  sample_rate: 16000,
});

interface Harness {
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

async function setUp(
  options: {
    systemAudio?: boolean;
    user?: boolean;
    /** The microphone answers once this settles (a slow device). */
    micOpened?: Promise<void>;
    prepare?: (fs: MemorySpoolFs) => Promise<void>;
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
    startWorker: vi.fn(),
    stopWorker: vi.fn(),
    trigger: vi.fn(),
    subscribe: vi.fn((next: (event: OutboxWorkerEvent) => void) => {
      listener = next;
      return () => undefined;
    }),
  };
  const [{ RecordingProvider }, { useRecording }, { AuthContext }] = await Promise.all([
    import('./RecordingProvider'),
    import('../hooks/useRecording'),
    import('../../../lib/auth/useAuth'),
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

beforeEach(() => {
  for (const level of ['log', 'warn', 'error', 'debug'] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
});
afterEach(() => {
  for (const spy of Object.values(toasts)) spy.mockClear();
});

async function record(harness: Harness) {
  await act(() => harness.value().startRecording('mic-1'));
  await act(async () => {
    harness.sockets.forEach((socket) => socket.open());
    await harness.host.emit('mic-audio-data', payload([1, -1, -32768]));
    await harness.host.emit('system-audio-data', payload([2, -2, -32768, 3, -3]));
  });
}

describe('recording controller', () => {
  it('records both sources with captions, then saves once and queues the upload', async () => {
    const harness = await setUp();
    await record(harness);
    expect(harness.value()).toMatchObject({
      status: 'recording',
      inputDevice: { id: 'mic-1', name: 'Built-in Microphone' },
      outputDevice: { id: '__ALL_SYSTEM_AUDIO__' },
    });
    expect(harness.sockets.map((socket) => socket.protocols)).toEqual([
      ['token', KEY],
      ['token', KEY],
    ]);
    act(() => harness.sockets[0]!.say('hello from me'));
    act(() => harness.sockets[1]!.say('hello from them'));
    expect(
      harness.value().segments.map(({ speaker, text, isFinal }) => [speaker, text, isFinal]),
    ).toEqual([
      ['You', 'hello from me', true],
      ['Speaker 2', 'hello from them', false],
    ]);

    const onComplete = vi.fn();
    let outcomes: boolean[] = [];
    await act(async () => {
      outcomes = await Promise.all([
        harness.value().stopAndUpload('user-ada', onComplete),
        harness.value().stopAndUpload('user-ada'),
      ]);
    });
    expect(outcomes).toEqual([true, true]);
    expect(harness.outbox.handOff).toHaveBeenCalledTimes(1);
    const [handed] = harness.outbox.handedOff;
    expect(handed).toMatchObject({ mimeType: 'audio/wav', userId: 'user-ada' });
    expect(handed!.title).toMatch(/^Conversation on \w+ \d+(st|nd|rd|th) at \d\d:\d\d$/);
    const samples = Array.from(new Int16Array(handed!.bytes.slice(44).buffer));
    expect(samples).toEqual([2, 2, -1, -1, -32768, -32768, 2, 2, -1, -1]);
    // Nothing of the recording stays in the spool once the outbox has it.
    expect(await harness.fs.list('live')).toEqual([]);
    expect(harness.outbox.trigger).toHaveBeenCalledTimes(1);
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(shown(toasts.toastInfo)).toEqual(['Recording saved - uploading in background']);
    expect(harness.value()).toMatchObject({
      status: 'idle',
      inputDevice: null,
      inputDeviceSelectionMode: 'auto',
    });
    expect(harness.value().pendingRecordings).toEqual([
      expect.objectContaining({ id: handed!.recordingId, status: 'uploading', progress: 5 }),
    ]);
    expect(harness.flagCalls()).toEqual([false, true, false]);

    harness.workerEvents({ type: 'completed', recordingId: handed!.recordingId });
    expect(harness.value().pendingRecordings[0]).toMatchObject({
      status: 'processing',
      progress: 100,
    });
  });

  it('lines up system audio that begins later than the microphone', async () => {
    const harness = await setUp();
    await act(() => harness.value().startRecording('mic-1'));
    const began = Date.now();
    const clock = vi.spyOn(Date, 'now');
    const at = (ms: number) => clock.mockReturnValue(began + ms);
    // 100 ms of samples per event.
    const mic = payload(Array.from({ length: 1600 }, () => 1000));
    const system = payload(Array.from({ length: 1600 }, () => 3000));
    await act(async () => {
      at(0);
      await harness.host.emit('mic-audio-data', mic);
      at(100);
      await harness.host.emit('mic-audio-data', mic);
      // The system audio's first sound comes 100 ms after the microphone's.
      await harness.host.emit('system-audio-data', system);
      at(200);
      await harness.host.emit('mic-audio-data', mic);
    });
    await act(async () => {
      await harness.value().stopAndUpload('user-ada');
    });
    clock.mockRestore();
    const frames = new Int16Array(harness.outbox.handedOff[0]!.bytes.slice(44).buffer);
    // Each frame holds both sources mixed, on two identical channels.
    const leftAt = (ms: number) => frames[ms * 16 * 2];
    expect([leftAt(0), leftAt(99), leftAt(100), leftAt(199), leftAt(200)]).toEqual([
      500, 500, 2000, 2000, 500,
    ]);
    expect(frames.length).toBe(300 * 16 * 2);
  });

  it("fills the stretch a lost capture missed with silence, says so, and sends the audio's own length", async () => {
    const harness = await setUp();
    await act(() => harness.value().startRecording('mic-1'));
    const began = Date.now();
    const clock = vi.spyOn(Date, 'now');
    const at = (ms: number) => clock.mockReturnValue(began + ms);
    const system = payload(Array.from({ length: 1600 }, () => 3000)); // 100 ms
    await act(async () => {
      at(100);
      await harness.host.emit('system-audio-data', system);
      at(200);
      await harness.host.emit('system-audio-data', system);
      at(250);
      await harness.host.emit('audio-capture-lost', { source: 'system' });
      await harness.host.emit('audio-capture-lost', { source: 'microphone' });
      // Audio from before the loss that was still on its way.
      at(300);
      await harness.host.emit('system-audio-data', system);
    });
    expect(shown(toasts.toastWarning)).toEqual([
      'Recording interrupted: the sound system stopped. Tolvek records again as soon as it is back.',
    ]);
    await act(async () => {
      at(1_000);
      await harness.host.emit('audio-capture-restored', { source: 'microphone' });
      await harness.host.emit('audio-capture-restored', { source: 'system' });
      at(1_300);
      await harness.host.emit('system-audio-data', system);
    });
    expect(shown(toasts.toastInfo)).toEqual(['The sound system is back: recording goes on.']);
    await act(async () => {
      at(1_400);
      await harness.value().stopAndUpload('user-ada');
    });
    clock.mockRestore();
    const [handed] = harness.outbox.handedOff;
    // 300 ms heard, 900 ms missed (from where the audio stopped to where it began again), 100 ms heard.
    expect(handed!.duration).toBe(1_300);
    const frames = new Int16Array(handed!.bytes.slice(44).buffer);
    expect(frames.length).toBe(1_300 * 16 * 2);
    const leftAt = (ms: number) => frames[ms * 16 * 2];
    expect([
      leftAt(0),
      leftAt(299),
      leftAt(300),
      leftAt(1_199),
      leftAt(1_200),
      leftAt(1_299),
    ]).toEqual([1500, 1500, 0, 0, 1500, 1500]);
  });

  it('joins a second start made while the first is on its way: one session, one file, one upload', async () => {
    const harness = await setUp();
    await act(async () => {
      await Promise.all([
        harness.value().startRecording('mic-1'),
        harness.value().startRecording(null),
      ]);
    });
    expect(harness.value().status).toBe('recording');
    expect(
      harness.commandCount('start_mic_capture_device') + harness.commandCount('start_mic_capture'),
    ).toBe(1);
    expect(harness.commandCount('start_all_audio_capture')).toBe(1);
    expect(harness.sockets).toHaveLength(2);
    expect(await harness.fs.list('live')).toHaveLength(1);
    expect(shown(toasts.toastError)).toEqual([]);
    await act(async () => {
      harness.sockets.forEach((socket) => socket.open());
      await harness.host.emit('mic-audio-data', payload([1, -1]));
      expect(await harness.value().stopAndUpload('user-ada')).toBe(true);
    });
    expect(harness.outbox.handOff).toHaveBeenCalledTimes(1);
    expect(await harness.fs.list('live')).toEqual([]);
  });

  it.each([
    ['Stop', (value: RecordingContextValue) => value.stopAndUpload('user-ada')],
    ['Stop without a user', (value: RecordingContextValue) => value.discardRecording()],
  ])(
    'records nothing when %s comes while the start is on its way, and starts afresh later',
    async (_name, stop) => {
      let openMicrophone = () => {};
      const micOpened = new Promise<void>((resolve) => (openMicrophone = resolve));
      const harness = await setUp({ micOpened });
      let start: Promise<void> = Promise.resolve();
      await act(async () => {
        start = harness.value().startRecording('mic-1');
        start.catch(() => undefined);
        await Promise.resolve();
      });
      let stopped: Promise<unknown> = Promise.resolve();
      act(() => {
        stopped = Promise.resolve(stop(harness.value()));
      });
      await act(async () => {
        openMicrophone();
        await expect(start).rejects.toThrow('Recording stopped before it began');
        expect(await stopped).not.toBe(true);
      });
      expect(harness.value().status).toBe('idle');
      expect(harness.flagCalls()).not.toContain(true);
      expect(harness.commandCount('stop_mic_capture')).toBeGreaterThan(0);
      expect(harness.commandCount('stop_audio_capture')).toBeGreaterThan(0);
      expect(harness.sockets.every((socket) => socket.closed)).toBe(true);
      await waitFor(async () => expect(await harness.fs.list('live')).toEqual([]));
      expect(harness.outbox.handOff).not.toHaveBeenCalled();
      expect(harness.value().pendingRecordings).toEqual([]);
      expect(shown(toasts.toastError)).toEqual([]);

      await act(() => harness.value().startRecording('mic-1'));
      expect(harness.value().status).toBe('recording');
    },
  );

  it('refuses a second start while a recording holds audio, and has nothing to save when idle', async () => {
    const harness = await setUp();
    await record(harness);
    await act(() =>
      expect(harness.value().startRecording(null)).rejects.toThrow(
        'A recording is already in progress',
      ),
    );
    expect(harness.value().status).toBe('recording');

    const idle = await setUp();
    await act(async () => {
      expect(await idle.value().stopAndUpload('user-ada')).toBe(false);
    });
    expect(idle.value().pendingRecordings).toEqual([]);
    expect(shown(toasts.toastInfo)).toEqual([]);
  });

  it('records the microphone alone when system audio cannot start, and says so', async () => {
    const harness = await setUp({ systemAudio: false });
    await act(() => harness.value().startRecording(null));
    expect(harness.value()).toMatchObject({ status: 'recording', outputDevice: null });
    expect(harness.sockets).toHaveLength(1);
    expect(shown(toasts.toastInfo)).toEqual([
      'System audio unavailable. Recording with microphone only. Grant Screen Recording in System Settings if needed.',
    ]);
  });

  it('keeps the audio when saving fails, and saves it at a retry in the same run', async () => {
    const harness = await setUp();
    vi.mocked(harness.outbox.handOff).mockRejectedValueOnce(new Error('database is locked'));
    await record(harness);
    await act(async () => {
      expect(await harness.value().stopAndUpload('user-ada')).toBe(false);
    });
    expect(shown(toasts.toastError)).toEqual(['Failed to save recording: database is locked']);
    const [failed] = harness.value().pendingRecordings;
    expect(failed).toMatchObject({ status: 'error', error: 'database is locked', retryable: true });
    const [folder] = await harness.fs.list('live');
    expect(await harness.fs.list(`live/${folder}`)).toContain('recording.wav');

    // The retry is not refused as a recording in progress, and a second press saves nothing twice.
    let outcomes: boolean[] = [];
    await act(async () => {
      outcomes = await Promise.all([
        harness.value().retrySave(failed!.id),
        harness.value().retrySave(failed!.id),
      ]);
    });
    expect(outcomes).toEqual([true, false]);
    expect(harness.outbox.handOff).toHaveBeenCalledTimes(2);
    const [handed] = harness.outbox.handedOff;
    expect(handed).toMatchObject({ recordingId: failed!.id, userId: 'user-ada' });
    expect(Array.from(new Int16Array(handed!.bytes.slice(44).buffer))).toEqual([
      2, 2, -1, -1, -32768, -32768, 2, 2, -1, -1,
    ]);
    expect(await harness.fs.list('live')).toEqual([]);
    expect(harness.value().pendingRecordings).toEqual([
      expect.objectContaining({
        id: failed!.id,
        status: 'uploading',
        progress: 5,
        retryable: false,
      }),
    ]);
    expect(shown(toasts.toastInfo)).toEqual(['Recording saved - uploading in background']);
  });

  it('stops a recording the disk cannot take, says why, and saves all of it once there is room', async () => {
    const harness = await setUp();
    await record(harness);
    harness.fs.failAppends =
      'failed to write live/s/input-0000.pcm: No space left on device (os error 28)';
    const second = payload(Array.from({ length: 16_000 }, () => 7));
    await act(async () => {
      await harness.host.emit('mic-audio-data', second);
    });
    await waitFor(() => expect(harness.value().pendingRecordings).toHaveLength(1));
    expect(shown(toasts.toastError)).toEqual(['Tolvek could not save audio: the disk is full']);
    expect(harness.value().status).toBe('idle');
    expect(harness.value().pendingRecordings[0]).toMatchObject({
      status: 'error',
      error: 'The disk is full. The recording is saved as soon as there is room.',
    });
    expect(harness.outbox.handOff).not.toHaveBeenCalled();
    // Stopped: the host hears that nothing records any more.
    expect(harness.flagCalls().at(-1)).toBe(false);

    harness.fs.failAppends = null;
    await waitFor(() => expect(harness.outbox.handOff).toHaveBeenCalledTimes(1), {
      timeout: 15_000,
    });
    const [handed] = harness.outbox.handedOff;
    // Every sample heard before the stop, once: 16,003 from the microphone, on two channels.
    expect(handed!.bytes.length).toBe(44 + 16_003 * 2 * 2);
    await waitFor(() =>
      expect(harness.value().pendingRecordings[0]).toMatchObject({
        id: handed!.recordingId,
        status: 'uploading',
      }),
    );
    expect(await harness.fs.list('live')).toEqual([]);
    expect(shown(toasts.toastError)).toHaveLength(1);
  }, 30_000);

  it('follows microphones coming and going, watching only once the page is idle', async () => {
    const devices = new EventTarget();
    Object.defineProperty(navigator, 'mediaDevices', { value: devices, configurable: true });
    try {
      const harness = await setUp();
      await act(() => harness.value().loadInputDevices());
      const lists = harness.commandCount('list_mic_devices');
      // Touching the media devices is costly while the first screens are built.
      devices.dispatchEvent(new Event('devicechange'));
      expect(harness.commandCount('list_mic_devices')).toBe(lists);

      await act(() => new Promise((resolve) => setTimeout(resolve, IDLE_TIMEOUT_MS)));
      const usb = { id: 'mic-usb', name: 'USB Microphone', isDefault: false };
      const listed = harness.host.invoke.getMockImplementation()!;
      harness.host.invoke.mockImplementation((command: string, args?: Record<string, unknown>) =>
        command === 'list_mic_devices'
          ? Promise.resolve([{ id: 'mic-1', name: 'Built-in Microphone', isDefault: true }, usb])
          : listed(command, args),
      );
      await act(async () => {
        devices.dispatchEvent(new Event('devicechange'));
        await new Promise((resolve) => setTimeout(resolve, 0));
      });
      expect(harness.value().inputDevice).toMatchObject({ id: 'mic-usb' });
      expect(shown(toasts.toastInfo)).toEqual(['USB connected', 'Switched to USB']);
    } finally {
      Reflect.deleteProperty(navigator, 'mediaDevices');
    }
  });

  it('switches audio monitoring off at mount, whenever readiness changes and before a start', async () => {
    const harness = await setUp();
    expect(harness.commandCount('stop_audio_monitoring')).toBe(1);
    act(() => harness.setMeetingReady(true));
    act(() => harness.setMeetingReady(true));
    expect(harness.commandCount('stop_audio_monitoring')).toBe(2);
    act(() => harness.setMeetingReady(false));
    expect(harness.commandCount('stop_audio_monitoring')).toBe(3);
    await act(() => harness.value().startRecording(null));
    expect(harness.commandCount('stop_audio_monitoring')).toBe(4);
  });

  it('hands audio a crash left behind to the outbox once its own user is signed in', async () => {
    const harness = await setUp({
      prepare: async (fs) => {
        await writeManifest(fs, 'live/session_1', {
          sessionId: 'session_1',
          startTime: 0,
          userId: 'user-ada',
        });
        const spool = new PcmSpool(fs, 'live/session_1', 'input', () => undefined);
        spool.push(new Uint8Array(32_000));
        await spool.flush();
        // Another account's recording waits for that account.
        await writeManifest(fs, 'live/session_2', {
          sessionId: 'session_2',
          startTime: 0,
          userId: 'user-bob',
        });
        const other = new PcmSpool(fs, 'live/session_2', 'input', () => undefined);
        other.push(new Uint8Array(32_000));
        await other.flush();
      },
    });
    await waitFor(() => expect(harness.outbox.handOff).toHaveBeenCalledTimes(1));
    expect(harness.outbox.handedOff[0]).toMatchObject({
      duration: 1_000,
      userId: 'user-ada',
      recordedAt: new Date(0).toISOString(),
    });
    await waitFor(() => expect(harness.value().pendingRecordings).toHaveLength(1));
    expect(await harness.fs.list('live')).toEqual(['session_2']);
    expect(harness.outbox.handOff).toHaveBeenCalledTimes(1);

    // Signed out: the list no longer shows the first user's recordings, and nothing is
    // handed on. The other account's recording is theirs once they sign in.
    act(() => harness.signIn(null));
    expect(harness.value().pendingRecordings).toEqual([]);
    act(() => harness.signIn('user-bob'));
    await waitFor(() => expect(harness.outbox.handOff).toHaveBeenCalledTimes(2));
    expect(harness.outbox.handedOff[1]).toMatchObject({ userId: 'user-bob' });
    await waitFor(() => expect(harness.value().pendingRecordings).toHaveLength(1));
    expect(await harness.fs.list('live')).toEqual([]);
  });
});
