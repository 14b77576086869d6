import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../platform/fake-host';
import type { OverlayStatus } from '../../lib/meetings/window-events';
import type { RecordingControls } from './recording-controls';
import type { RequestContext } from './recording-requests';

let host: FakeHost;
const toastInfo = vi.fn<(text: string) => void>();
vi.mock('../../lib/toast', () => ({ toastInfo: (text: string) => toastInfo(text) }));

/** A controller whose operations change its status the way the real one does. */
function fakeRecording(status: OverlayStatus = 'idle', extra: Partial<RecordingControls> = {}) {
  const recording: RecordingControls = {
    status,
    duration: 0,
    segments: [],
    wasAutoStarted: false,
    isOverlayOpen: false,
    inputDevice: { id: 'usb-mic' },
    startRecording: vi.fn(() => {
      recording.status = 'recording';
      return Promise.resolve();
    }),
    pauseRecording: vi.fn(),
    resumeRecording: vi.fn(),
    discardRecording: vi.fn(() => void (recording.status = 'idle')),
    stopAndUpload: vi.fn(() => {
      recording.status = 'idle';
      return Promise.resolve(true);
    }),
    openOverlay: vi.fn(() => {
      recording.isOverlayOpen = true;
      return Promise.resolve();
    }),
    closeOverlay: vi.fn(() => {
      recording.isOverlayOpen = false;
      return Promise.resolve();
    }),
    markAsAutoStarted: vi.fn(() => void (recording.wasAutoStarted = true)),
    loadInputDevices: vi.fn(() => Promise.resolve()),
    ...extra,
  };
  return recording;
}

/** A controller whose start completes when the test calls `started`. */
function slowlyStarting() {
  let finish: () => void = () => {};
  const recording = fakeRecording('idle', {
    startRecording: vi.fn(
      () =>
        new Promise<void>((resolve) => {
          finish = () => {
            recording.status = 'recording';
            resolve();
          };
        }),
    ),
  });
  return { recording, started: () => finish() };
}

function contextFor(recording: RecordingControls, overrides: Partial<RequestContext> = {}) {
  return {
    latest: () => recording,
    userId: () => 'user-1',
    permissionsGranted: () => Promise.resolve(true),
    navigate: vi.fn<(path: string) => void>(),
    onComplete: vi.fn(),
    autoStarting: { current: null },
    ...overrides,
  } satisfies RequestContext;
}

const commands = () => host.invoke.mock.calls.map(([cmd]) => cmd);

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  host = createFakeHost();
  installHost(host);
  toastInfo.mockClear();
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  installHost(undefined);
});

const requests = () => import('./recording-requests');

describe('starting from the meeting card', () => {
  it('records with the chosen microphone, opens the overlay and hides the main window once it shows', async () => {
    const { startFromCard } = await requests();
    const recording = fakeRecording();
    const done = startFromCard(contextFor(recording));
    expect(commands()).toEqual(['focus_main_window']);
    await vi.advanceTimersByTimeAsync(50);
    expect(recording.startRecording).toHaveBeenCalledWith('usb-mic');
    expect(recording.openOverlay).toHaveBeenCalled();
    expect(commands()).not.toContain('hide_main_window');
    await host.emit('overlay-shown', {});
    await done;
    expect(commands()).toEqual(['focus_main_window', 'hide_main_window']);
  });

  it('hides the main window after 2,000 ms with a warning when the overlay never reports', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { startFromCard } = await requests();
    const done = startFromCard(contextFor(fakeRecording()));
    await vi.advanceTimersByTimeAsync(50 + 1_999);
    expect(commands()).not.toContain('hide_main_window');
    await vi.advanceTimersByTimeAsync(1);
    await done;
    expect(commands()).toContain('hide_main_window');
    expect(warn).toHaveBeenCalledWith(
      '[RecordingPanel] Overlay shown timeout - hiding main window anyway',
    );
  });

  it('leaves a recording that a click started first alone', async () => {
    const { startFromCard } = await requests();
    const recording = fakeRecording();
    const done = startFromCard(contextFor(recording));
    recording.status = 'recording';
    await vi.advanceTimersByTimeAsync(50);
    await done;
    expect(recording.startRecording).not.toHaveBeenCalled();
    expect(commands()).toEqual(['focus_main_window']);
  });

  it('closes the overlay again when the start fails', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { startFromCard } = await requests();
    const recording = fakeRecording('idle', {
      startRecording: vi.fn(() => Promise.reject(new Error('No microphone'))),
    });
    const done = startFromCard(contextFor(recording));
    await vi.advanceTimersByTimeAsync(50);
    await done;
    expect(commands()).toEqual(['focus_main_window', 'close_overlay_window']);
  });
});

describe('starting from the menu', () => {
  it.each([
    ['from the card', 'startFromCard'],
    ['from the menu', 'startFromMenu'],
  ] as const)(
    'without the permissions, %s opens onboarding and records nothing',
    async (_, name) => {
      const start = (await requests())[name];
      const recording = fakeRecording();
      const context = contextFor(recording, { permissionsGranted: () => Promise.resolve(false) });
      const done = start(context);
      await vi.advanceTimersByTimeAsync(50);
      await done;
      expect(context.navigate).toHaveBeenLastCalledWith('/onboarding');
      expect(recording.startRecording).not.toHaveBeenCalled();
    },
  );

  it('goes to the library and records; while a recording runs the menu is ignored', async () => {
    const { startFromMenu } = await requests();
    const recording = fakeRecording();
    const context = contextFor(recording);
    const done = startFromMenu(context);
    await vi.advanceTimersByTimeAsync(50);
    await done;
    expect(context.navigate).toHaveBeenCalledWith('/app');
    expect(recording.startRecording).toHaveBeenCalledTimes(1);
    expect(recording.openOverlay).toHaveBeenCalled();

    await startFromMenu(context);
    await vi.advanceTimersByTimeAsync(50);
    expect(recording.startRecording).toHaveBeenCalledTimes(1);
  });
});

describe('stopping from the tray or the overlay', () => {
  it.each([
    ['the signed-in user', () => 'user-1'],
    ['nobody signed in any more', () => null],
  ])(
    'closes the overlay and saves the recording for the user who made it, with %s',
    async (_, userId) => {
      const { stopSequence } = await requests();
      const recording = fakeRecording('recording', { isOverlayOpen: true });
      const context = contextFor(recording, { userId });
      await stopSequence(context);
      expect(recording.closeOverlay).toHaveBeenCalled();
      expect(recording.stopAndUpload).toHaveBeenCalledWith(context.onComplete);
      expect(recording.discardRecording).not.toHaveBeenCalled();
    },
  );
});

describe('quitting while recording', () => {
  it('saves the recording, even with nobody signed in, then lets the host end', async () => {
    const { saveThenQuit } = await requests();
    const recording = fakeRecording('recording');
    let quitAfterSave = false;
    host.invoke.mockImplementation((cmd) => {
      if (cmd === 'quit_app') quitAfterSave = recording.status === 'idle';
      return Promise.resolve(null);
    });
    await saveThenQuit(contextFor(recording, { userId: () => null }));
    expect(recording.stopAndUpload).toHaveBeenCalledWith(expect.any(Function));
    expect(quitAfterSave).toBe(true);
  });

  it('lets the host end when nothing records or the save fails', async () => {
    const { saveThenQuit } = await requests();
    const idle = fakeRecording('idle');
    await saveThenQuit(contextFor(idle));
    expect(idle.stopAndUpload).not.toHaveBeenCalled();
    const failing = fakeRecording('recording', {
      stopAndUpload: vi.fn(() => Promise.reject(new Error('disk full'))),
    });
    await saveThenQuit(contextFor(failing));
    expect(commands().filter((cmd) => cmd === 'quit_app')).toHaveLength(2);
  });
});

describe('recording meetings by themselves', () => {
  const request = {
    detected: {
      platform: 'zoom',
      platformDisplayName: 'Zoom',
      source: 'native_app' as const,
    },
    calendarEvent: null,
  };

  it('starts, marks the recording, opens the overlay and announces it in the popup', async () => {
    const { autoStart } = await requests();
    const recording = fakeRecording();
    await autoStart(contextFor(recording), request);
    expect(recording.startRecording).toHaveBeenCalledWith('usb-mic');
    expect(recording.wasAutoStarted).toBe(true);
    expect(recording.isOverlayOpen).toBe(true);
    expect(host.invoke).toHaveBeenCalledWith('create_auto_record_popup', {
      platform: 'zoom',
      platformDisplayName: 'Zoom',
    });
  });

  it('refuses to start without a signed-in user', async () => {
    const { autoStart } = await requests();
    const recording = fakeRecording();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    await autoStart(contextFor(recording, { userId: () => null }), request);
    expect(recording.startRecording).not.toHaveBeenCalled();
    expect(commands()).toEqual([]);
  });

  it('skips a meeting while a recording runs', async () => {
    const { autoStart } = await requests();
    const recording = fakeRecording('paused');
    await autoStart(contextFor(recording), request);
    expect(recording.startRecording).not.toHaveBeenCalled();
    expect(commands()).toEqual([]);
  });

  it.each([
    [
      'an automatic recording is saved with a toast',
      true,
      true,
      ['Meeting ended - recording saved'],
    ],
    ['a recording whose save failed shows no such toast', true, false, []],
    ['a recording started by hand keeps running', false, true, []],
  ])('when the meeting ends, %s', async (_, auto, saves, toasts) => {
    const { autoStop } = await requests();
    const recording = fakeRecording('recording', {
      wasAutoStarted: auto,
      isOverlayOpen: true,
      stopAndUpload: vi.fn(() => Promise.resolve(saves)),
    });
    // Nobody is signed in any more: the recording is its own user's all the same.
    await autoStop(contextFor(recording, { userId: () => null }));
    expect(recording.stopAndUpload).toHaveBeenCalledTimes(auto ? 1 : 0);
    expect(recording.closeOverlay).toHaveBeenCalledTimes(auto ? 1 : 0);
    expect(toastInfo.mock.calls.map(([text]) => text)).toEqual(toasts);
  });

  it('keeps the end of a meeting that comes while its recording starts, and saves it once started', async () => {
    const { autoStart, autoStop } = await requests();
    const { recording, started } = slowlyStarting();
    const context = contextFor(recording);
    const starting = autoStart(context, request);
    await vi.waitFor(() => expect(recording.startRecording).toHaveBeenCalled());
    await autoStop(context);
    expect(recording.stopAndUpload).not.toHaveBeenCalled();
    started();
    await starting;
    expect(recording.stopAndUpload).toHaveBeenCalledTimes(1);
    expect(recording.status).toBe('idle');
    expect(toastInfo.mock.calls.map(([text]) => text)).toEqual(['Meeting ended - recording saved']);
    // The meeting is over: no popup announces a recording of it.
    expect(commands()).not.toContain('create_auto_record_popup');
    expect(context.autoStarting.current).toBeNull();
  });

  it('records on when the meeting is found again before its start completes', async () => {
    const { autoStart, autoStop } = await requests();
    const { recording, started } = slowlyStarting();
    const context = contextFor(recording);
    const starting = autoStart(context, request);
    await vi.waitFor(() => expect(recording.startRecording).toHaveBeenCalled());
    await autoStop(context);
    await autoStart(context, request);
    started();
    await starting;
    expect(recording.startRecording).toHaveBeenCalledTimes(1);
    expect(recording.stopAndUpload).not.toHaveBeenCalled();
    expect(recording.status).toBe('recording');
    expect(recording.wasAutoStarted).toBe(true);
  });
});
