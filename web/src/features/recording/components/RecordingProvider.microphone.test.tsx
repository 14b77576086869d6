// The microphone of a recording: chosen in the title bar's picker before it starts.
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import {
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
    expect(harness.value()).toMatchObject({ status: 'recording', inputDevice: { id: 'mic-1' } });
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
