// The recording controller when things go wrong around it: a failed save, a full disk,
// microphones coming and going, and audio a crash left behind.
import { act, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { IDLE_TIMEOUT_MS } from '../../../lib/when-idle';
import { PcmSpool } from '../audio/pcm-spool';
import { writeManifest } from '../session/recording-manifest';
import {
  payload,
  quietConsoleAndFreshToasts,
  record,
  setUp,
  shown,
  toasts,
} from './recording-controller-harness';

quietConsoleAndFreshToasts();

describe('recording controller', () => {
  it('keeps the audio when saving fails, and saves it at a retry in the same run', async () => {
    const harness = await setUp();
    vi.mocked(harness.outbox.handOff).mockRejectedValueOnce(new Error('database is locked'));
    await record(harness);
    await act(async () => {
      expect(await harness.value().stopAndUpload()).toBe(false);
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

  it('says plainly that a full disk keeps a recording from starting', async () => {
    const harness = await setUp();
    harness.fs.failAppends =
      'failed to write live/s/session.json: No space left on device (os error 28)';
    await act(() =>
      harness
        .value()
        .startRecording('mic-1')
        .catch(() => undefined),
    );
    expect(shown(toasts.toastError)).toEqual(['Tolvek could not save audio: the disk is full']);
    expect(harness.value().status).toBe('idle');
  });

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

  it('never hands on a second time a spool folder that comes back after its hand-off', async () => {
    const harness = await setUp();
    await record(harness);
    // A copy of the folder while it records, as a kill right after the hand-off leaves it.
    const copy = [...harness.fs.files].filter(([path]) => path.startsWith('live/'));
    await act(async () => {
      expect(await harness.value().stopAndUpload()).toBe(true);
    });
    expect(await harness.fs.list('live')).toEqual([]);
    expect(harness.outbox.handedOff).toHaveLength(1);
    expect(harness.outbox.handedOff[0]!.sessionId).toBe(copy[0]![0].split('/')[1]);

    for (const [path, bytes] of copy) harness.fs.files.set(path, bytes);
    // The next start (here: the same user signing in again) looks at the spool once more.
    act(() => harness.signIn(null));
    act(() => harness.signIn('user-ada'));
    await waitFor(async () => expect(await harness.fs.list('live')).toEqual([]));
    expect(harness.outbox.handOff).toHaveBeenCalledTimes(1);
    expect(shown(toasts.toastInfo)).not.toContain('An interrupted recording was saved');
  });

  it.each([
    ['signs out', null],
    ['gives way to another account', 'user-bob'],
  ])(
    "saves a running recording for the user who started it when that user's session %s",
    async (_, next) => {
      const harness = await setUp();
      await record(harness);
      act(() => harness.signIn(next));
      await waitFor(() => expect(harness.value().status).toBe('idle'));
      await waitFor(() => expect(harness.outbox.handOff).toHaveBeenCalledTimes(1));
      expect(harness.outbox.handedOff[0]).toMatchObject({ userId: 'user-ada' });
      expect(harness.outbox.handedOff[0]!.bytes.length).toBeGreaterThan(44);
      // Nothing of it is listed for whoever is signed in now; its own user sees it again.
      expect(harness.value().pendingRecordings).toEqual([]);
      expect(await harness.fs.list('live')).toEqual([]);
    },
  );

  it('starts no recording without a signed-in user, who would own it', async () => {
    const harness = await setUp({ user: false });
    await act(() =>
      expect(harness.value().startRecording('mic-1')).rejects.toThrow('Sign in to record'),
    );
    expect(shown(toasts.toastError)).toEqual(['Sign in to record']);
    expect(harness.value().status).toBe('idle');
    expect(harness.commandCount('start_mic_capture_device')).toBe(0);
    expect(await harness.fs.list('live')).toEqual([]);
  });
});
