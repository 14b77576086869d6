// The recording controller: both sources recorded, lined up and saved once, gaps filled,
// starts joined or refused.
import { act, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { RecordingContextValue } from '../hooks/useRecording';
import {
  KEY,
  payload,
  quietConsoleAndFreshToasts,
  record,
  setUp,
  shown,
  toasts,
} from './recording-controller-harness';

quietConsoleAndFreshToasts();

type Harness = Awaited<ReturnType<typeof setUp>>;

/** Starts recording from the microphone; `at(ms)` then sets the clock that long after the start. */
async function startRecordingOnAClock(harness: Harness) {
  await act(() => harness.value().startRecording('mic-1'));
  const began = Date.now();
  const clock = vi.spyOn(Date, 'now');
  const at = (ms: number) => clock.mockReturnValue(began + ms);
  return { at, clock };
}

/** 200 ms of system audio (100 ms each event), then the sound server goes at 250 ms. */
async function recordUntilTheSoundServerGoes(harness: Harness) {
  const { at, clock } = await startRecordingOnAClock(harness);
  const system = payload(Array.from({ length: 1600 }, () => 3000));
  await act(async () => {
    at(100);
    await harness.host.emit('system-audio-data', system);
    at(200);
    await harness.host.emit('system-audio-data', system);
    at(250);
    await harness.host.emit('audio-capture-lost', { source: 'system' });
    await harness.host.emit('audio-capture-lost', { source: 'microphone' });
  });
  return { at, clock, system };
}

/** The first saved recording: its length, its sample count over both channels, and its left channel at `ms`. */
function savedAudio(harness: Harness) {
  const [handed] = harness.outbox.handedOff;
  const samples = new Int16Array(handed!.bytes.slice(44).buffer);
  return {
    duration: handed!.duration,
    frames: samples.length,
    leftAt: (ms: number) => samples[ms * 16 * 2],
  };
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
        harness.value().stopAndUpload(onComplete),
        harness.value().stopAndUpload(),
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
    const { at, clock } = await startRecordingOnAClock(harness);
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
      await harness.value().stopAndUpload();
    });
    clock.mockRestore();
    // Each frame holds both sources mixed, on two identical channels.
    const { frames, leftAt } = savedAudio(harness);
    expect([leftAt(0), leftAt(99), leftAt(100), leftAt(199), leftAt(200)]).toEqual([
      500, 500, 2000, 2000, 500,
    ]);
    expect(frames).toBe(300 * 16 * 2);
  });

  it("fills the stretch a lost capture missed with silence, says so, and sends the audio's own length", async () => {
    const harness = await setUp();
    const { at, clock, system } = await recordUntilTheSoundServerGoes(harness);
    await act(async () => {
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
      await harness.value().stopAndUpload();
    });
    clock.mockRestore();
    // 300 ms heard, 900 ms missed (from where the audio stopped to where it began again), 100 ms heard.
    const { duration, frames, leftAt } = savedAudio(harness);
    expect(duration).toBe(1_300);
    expect(frames).toBe(1_300 * 16 * 2);
    expect([
      leftAt(0),
      leftAt(299),
      leftAt(300),
      leftAt(1_199),
      leftAt(1_200),
      leftAt(1_299),
    ]).toEqual([1500, 1500, 0, 0, 1500, 1500]);
  });

  it.each([
    ['while the sound server is away', false],
    ['once it is back but before its audio is', true],
  ])('saves the whole recorded length when stopped %s', async (_, restored) => {
    const harness = await setUp();
    const { at, clock } = await recordUntilTheSoundServerGoes(harness);
    if (restored) {
      await act(async () => {
        at(900);
        await harness.host.emit('audio-capture-restored', { source: 'microphone' });
        await harness.host.emit('audio-capture-restored', { source: 'system' });
      });
    }
    await act(async () => {
      at(1_000);
      await harness.value().stopAndUpload();
    });
    clock.mockRestore();
    // 200 ms heard, then silence up to the stop; the microphone, silent throughout, adds nothing.
    const { duration, frames, leftAt } = savedAudio(harness);
    expect(duration).toBe(1_000);
    expect(frames).toBe(1_000 * 16 * 2);
    expect([leftAt(0), leftAt(199), leftAt(200), leftAt(999)]).toEqual([1500, 1500, 0, 0]);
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
      expect(await harness.value().stopAndUpload()).toBe(true);
    });
    expect(harness.outbox.handOff).toHaveBeenCalledTimes(1);
    expect(await harness.fs.list('live')).toEqual([]);
  });

  it.each([
    ['Stop', (value: RecordingContextValue) => value.stopAndUpload()],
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

  it('keeps nothing of a recording stopped before any audio came, and says so', async () => {
    const harness = await setUp();
    await act(() => harness.value().startRecording('mic-1'));
    let saved: boolean | undefined;
    await act(async () => {
      saved = await harness.value().stopAndUpload();
    });
    expect(saved).toBe(false);
    expect(harness.outbox.handOff).not.toHaveBeenCalled();
    expect(harness.value().pendingRecordings).toEqual([]);
    expect(harness.value().status).toBe('idle');
    await waitFor(async () => expect(await harness.fs.list('live')).toEqual([]));
    expect(shown(toasts.toastInfo)).toEqual(['Nothing was recorded, so there is nothing to save.']);
    expect(shown(toasts.toastError)).toEqual([]);

    // The next recording starts afresh and is saved.
    await record(harness);
    await act(async () => {
      expect(await harness.value().stopAndUpload()).toBe(true);
    });
    expect(harness.outbox.handOff).toHaveBeenCalledTimes(1);
  });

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
      expect(await idle.value().stopAndUpload()).toBe(false);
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
});
