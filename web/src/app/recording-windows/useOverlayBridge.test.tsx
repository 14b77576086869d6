import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../platform/fake-host';
import type { RecordingControls } from './recording-controls';

let host: FakeHost;

beforeEach(() => {
  vi.useFakeTimers();
  host = createFakeHost();
  installHost(host);
});

afterEach(() => {
  vi.useRealTimers();
  installHost(undefined);
});

function recordingOf(extra: Partial<RecordingControls>): RecordingControls {
  return {
    status: 'recording',
    duration: 61_900,
    segments: [{ id: 's1', text: 'Hello there', source: 'input' }],
    wasAutoStarted: false,
    isOverlayOpen: true,
    inputDevice: null,
    startRecording: vi.fn(),
    pauseRecording: vi.fn(),
    resumeRecording: vi.fn(),
    discardRecording: vi.fn(),
    stopAndUpload: vi.fn(),
    openOverlay: vi.fn(),
    closeOverlay: vi.fn(),
    markAsAutoStarted: vi.fn(),
    loadInputDevices: vi.fn(),
    ...extra,
  };
}

async function mountBridge(recording: RecordingControls) {
  const { useOverlayBridge } = await import('./useOverlayBridge');
  function Bridge({ value }: { value: RecordingControls }) {
    useOverlayBridge(value);
    return null;
  }
  const view = render(<Bridge value={recording} />);
  await act(async () => {});
  return (next: RecordingControls) => view.rerender(<Bridge value={next} />);
}

const updates = () =>
  host.emitTo.mock.calls.filter(
    ([label, event]) => label === 'overlay' && event === 'recording-state-update',
  );

describe('mirroring the recording to the overlay', () => {
  it('sends the state at once and every 250 ms while recording, in whole seconds', async () => {
    await mountBridge(recordingOf({}));
    expect(updates()).toHaveLength(1);
    expect(updates()[0]?.[2]).toEqual({
      status: 'recording',
      duration: 61,
      segments: [{ id: 's1', text: 'Hello there', source: 'input', speaker: null }],
    });
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(updates()).toHaveLength(5);
  });

  it('stops the refresh when the recording stops, and sends nothing while the overlay is closed', async () => {
    const rerender = await mountBridge(recordingOf({}));
    rerender(recordingOf({ status: 'stopped' }));
    const afterStop = updates().length;
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(updates()).toHaveLength(afterStop);

    rerender(recordingOf({ isOverlayOpen: false, status: 'recording' }));
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    await act(() => host.emit('overlay-ready', {}));
    expect(updates()).toHaveLength(afterStop);
  });

  it('answers the overlay: its ready report with the state, pause and resume only when they apply', async () => {
    const recording = recordingOf({ status: 'paused' });
    await mountBridge(recording);
    const before = updates().length;
    await act(() => host.emit('overlay-ready', {}));
    expect(updates()).toHaveLength(before + 1);
    await act(() => host.emit('overlay-pause-recording', {}));
    await act(() => host.emit('overlay-resume-recording', {}));
    expect(recording.pauseRecording).not.toHaveBeenCalled();
    expect(recording.resumeRecording).toHaveBeenCalledTimes(1);
  });
});
