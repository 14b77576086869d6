// The microphone of a recording: chosen in the title bar's picker before it starts, and
// followed by the controller when the device goes away while it runs.
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import {
  payload,
  quietConsoleAndFreshToasts,
  record,
  setUp,
  shown,
  toasts,
  type Harness,
} from './recording-controller-harness';

quietConsoleAndFreshToasts();

const BUILT_IN = { id: 'mic-1', name: 'Built-in Microphone', isDefault: true };
const YETI = { id: 'mic-2', name: 'Yeti Stereo Microphone', isDefault: false };

/** The controller with the picker, and two microphones to choose from. */
async function withPicker(): Promise<Harness> {
  const harness = await setUp({ picker: true });
  const answer = harness.host.invoke.getMockImplementation()!;
  harness.host.invoke.mockImplementation((command: string, args?: Record<string, unknown>) =>
    command === 'list_mic_devices' ? Promise.resolve([BUILT_IN, YETI]) : answer(command, args),
  );
  return harness;
}

const pickerButton = () => screen.getByTitle<HTMLButtonElement>(/^Microphone:/);

async function openPicker() {
  await act(async () => {
    fireEvent.click(pickerButton());
    await Promise.resolve();
  });
  return screen.getByRole('menu', { name: 'Input Device' });
}

describe('microphone picker', () => {
  it('sets the manual choice by hand and goes back to the automatic one with Auto', async () => {
    const harness = await withPicker();
    let menu = await openPicker();
    // Automatic: the USB microphone beats the built-in default.
    expect(harness.value()).toMatchObject({
      inputDevice: { id: 'mic-2' },
      inputDeviceSelectionMode: 'auto',
    });
    expect(within(menu).queryByRole('button', { name: 'Auto' })).toBeNull();
    expect(within(menu).getByText('Auto-selecting best microphone')).toBeTruthy();

    act(() => {
      fireEvent.click(within(menu).getByRole('menuitemradio', { name: /Built-in/ }));
    });
    expect(harness.value()).toMatchObject({
      inputDevice: { id: 'mic-1' },
      inputDeviceSelectionMode: 'manual',
    });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(pickerButton().textContent).toBe('Built-in');

    // Listing the devices again keeps a choice made by hand.
    menu = await openPicker();
    expect(harness.value().inputDevice).toMatchObject({ id: 'mic-1' });
    expect(
      within(menu)
        .getByRole('menuitemradio', { name: /Built-in/ })
        .getAttribute('aria-checked'),
    ).toBe('true');
    expect(within(menu).getByText('Manually selected')).toBeTruthy();

    act(() => {
      fireEvent.click(within(menu).getByRole('button', { name: 'Auto' }));
    });
    expect(harness.value()).toMatchObject({
      inputDevice: { id: 'mic-2' },
      inputDeviceSelectionMode: 'auto',
    });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(pickerButton().textContent).toBe('Yeti Stereo');
  });

  it('is disabled while recording, and a switch asked for meanwhile is refused with a word', async () => {
    const harness = await withPicker();
    await openPicker();
    expect(pickerButton().disabled).toBe(false);
    await record(harness);
    expect(harness.value()).toMatchObject({
      status: 'recording',
      inputDevice: { id: 'mic-1' },
    });
    expect(pickerButton().disabled).toBe(true);
    act(() => harness.value().selectInputDevice('mic-2'));
    expect(shown(toasts.toastInfo)).toEqual(['Stop recording before switching microphones']);
    expect(harness.value().inputDevice).toMatchObject({ id: 'mic-1' });

    act(() => harness.value().pauseRecording());
    expect(harness.value().status).toBe('paused');
    expect(pickerButton().disabled).toBe(true);
    act(() => harness.value().selectInputDevice('mic-2'));
    expect(harness.value().inputDevice).toMatchObject({ id: 'mic-1' });
  });
});

describe('a microphone that goes away while recording', () => {
  it('says so, keeps the microphone track silent until another records, and names that one', async () => {
    const harness = await setUp();
    await act(() => harness.value().startRecording('mic-1'));
    const began = Date.now();
    const clock = vi.spyOn(Date, 'now');
    const at = (ms: number) => clock.mockReturnValue(began + ms);
    const voice = payload(Array.from({ length: 1600 }, () => 3000)); // 100 ms
    const other = payload(Array.from({ length: 1600 }, () => 1000));
    await act(async () => {
      for (const ms of [100, 200]) {
        at(ms);
        await harness.host.emit('mic-audio-data', voice);
        await harness.host.emit('system-audio-data', other);
      }
      at(250);
      await harness.host.emit('audio-capture-lost', {
        source: 'microphone',
        reason: 'microphone-disconnected',
      });
      for (const ms of [300, 400, 500, 600, 700, 800, 900, 1_000]) {
        at(ms);
        await harness.host.emit('system-audio-data', other);
      }
    });
    expect(shown(toasts.toastWarning)).toEqual([
      'Recording goes on without your voice: microphone disconnected. Connect a microphone to be heard again.',
    ]);
    await act(async () => {
      at(1_000);
      await harness.host.emit('audio-capture-restored', {
        source: 'microphone',
        deviceName: 'USB Microphone',
      });
      at(1_100);
      await harness.host.emit('mic-audio-data', voice);
    });
    // Not the sound server's doing: nothing is said about the sound system.
    expect(shown(toasts.toastInfo)).toEqual(['Now recording your voice with "USB Microphone".']);
    await act(async () => {
      at(1_100);
      await harness.value().stopAndUpload();
    });
    clock.mockRestore();
    const frames = new Int16Array(harness.outbox.handedOff[0]!.bytes.slice(44).buffer);
    // The microphone: 200 ms of voice, 800 ms of silence, 100 ms of the new one; the other
    // party for the first 1,000 ms. Mixed: the mean of both.
    const leftAt = (ms: number) => frames[ms * 16 * 2];
    expect(frames.length).toBe(1_100 * 16 * 2);
    expect([
      leftAt(0),
      leftAt(199),
      leftAt(200),
      leftAt(999),
      leftAt(1_000),
      leftAt(1_099),
    ]).toEqual([2000, 2000, 500, 500, 1500, 1500]);
  });
});
