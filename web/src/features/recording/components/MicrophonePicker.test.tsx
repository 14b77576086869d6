import { render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import type { InputDevice } from '../devices/microphone-choice';
import { useOptionalRecording } from '../hooks/useRecording';
import { MicrophonePicker } from './MicrophonePicker';

vi.mock('../hooks/useRecording', () => ({ useOptionalRecording: vi.fn() }));

const device = (name: string, isDefault = false): InputDevice => ({
  id: name,
  name,
  type: 'microphone',
  isDefault,
});
const yeti = device('Yeti Stereo Microphone');
const builtIn = device('Microphone', true);

afterEach(() => vi.clearAllMocks());

// After a recording the choice returns to automatic with no device chosen; the next
// recording then takes the system's default microphone, which the button names.
it.each<[string, InputDevice | null, InputDevice[], string]>([
  ['the chosen device', yeti, [builtIn, yeti], 'Yeti Stereo'],
  ['the default device when none is chosen', null, [yeti, builtIn], 'Microphone'],
  ['no device when the list has none', null, [], 'No device'],
  ['no device when none is the default', null, [yeti], 'No device'],
])('names %s', (_, inputDevice, availableInputDevices, label) => {
  vi.mocked(useOptionalRecording).mockReturnValue({
    inputDevice,
    availableInputDevices,
    inputDeviceSelectionMode: 'auto',
    status: 'idle',
    loadInputDevices: vi.fn(),
    selectInputDevice: vi.fn(),
    resetToAutoDeviceSelection: vi.fn(),
  } as unknown as ReturnType<typeof useOptionalRecording>);
  render(<MicrophonePicker />);
  expect(screen.getByRole('button').textContent).toBe(label);
});
