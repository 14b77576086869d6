import { describe, expect, it } from 'vitest';
import {
  decideMicrophoneSwitch,
  deviceCategory,
  pickBestMicrophone,
  pickerDeviceName,
  shortDeviceName,
  toastDeviceName,
  type InputDevice,
} from './microphone-choice';

const mic = (name: string, isDefault = false): InputDevice => ({
  id: `id:${name}`,
  name,
  type: 'microphone',
  isDefault,
});

describe('choosing a microphone', () => {
  it.each([
    ['Yeti Stereo Microphone', 'usb'],
    ['BlackHole 2ch USB', 'virtual'],
    ['AirPods Pro', 'bluetooth'],
    ['MacBook Pro Microphone', 'builtin'],
    ['Monitor of Null Output', 'unknown'],
  ])('sorts %s as %s', (name, category) => {
    expect(deviceCategory(mic(name))).toBe(category);
  });

  it.each([
    {
      name: 'a USB microphone beats the built-in one',
      devices: [mic('MacBook Pro Microphone', true), mic('Yeti Stereo Microphone')],
      output: null,
      best: 'Yeti Stereo Microphone',
    },
    {
      name: 'a headset wins while sound goes to it',
      devices: [mic('MacBook Pro Microphone', true), mic('AirPods Pro')],
      output: 'AirPods Pro',
      best: 'AirPods Pro',
    },
    {
      name: 'the built-in one wins while sound goes to the speakers',
      devices: [mic('MacBook Pro Microphone', true), mic('AirPods Pro')],
      output: 'MacBook Pro Speakers',
      best: 'MacBook Pro Microphone',
    },
    {
      name: 'the default device before unknown ones',
      devices: [mic('Webcam C920'), mic('Line In', true)],
      output: null,
      best: 'Line In',
    },
    {
      name: 'anything before a virtual device',
      devices: [mic('BlackHole 2ch'), mic('Webcam C920')],
      output: null,
      best: 'Webcam C920',
    },
  ])('$name', ({ devices, output, best }) => {
    expect(pickBestMicrophone(devices, null, output)?.name).toBe(best);
  });

  it('switches away from a device that left, and to a better one only by rank', () => {
    const builtin = mic('MacBook Pro Microphone');
    const usb = mic('Yeti Stereo Microphone');
    expect(decideMicrophoneSwitch(builtin, usb, [usb])).toEqual({
      switch: true,
      reason: 'disconnected',
    });
    expect(decideMicrophoneSwitch(builtin, usb, [builtin, usb])).toEqual({
      switch: true,
      reason: 'better_device',
    });
    expect(decideMicrophoneSwitch(usb, usb, [builtin, usb])).toEqual({
      switch: false,
      reason: 'none',
    });
    expect(decideMicrophoneSwitch(null, null, [])).toEqual({ switch: false, reason: 'none' });
  });

  it.each([
    ['Built-in Microphone', 'Built-in', 'Built-in'],
    ['MacBook Pro Microphone', 'MacBook Pro', 'MacBook Pro'],
    ['Microphone', 'Microphone', 'Microphone'],
    ['ABCDEFGHIJKLMNOPQRSTUVWXYZABCD', 'ABCDEFGHIJKLMNOPQRSTUV...', 'ABCDEFGHIJKLM...'],
  ])('shortens %s to %s in toasts and %s in the picker', (name, toast, picker) => {
    expect(toastDeviceName(name)).toBe(toast);
    expect(pickerDeviceName(name)).toBe(picker);
    expect(shortDeviceName(name).length).toBeGreaterThan(0);
  });
});
