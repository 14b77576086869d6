// What a change of the connected microphones does to the choice for the next recording,
// and what the user is told. A hand-picked device is only replaced when it goes away.
import {
  decideMicrophoneSwitch,
  pickBestMicrophone,
  toastDeviceName,
  type InputDevice,
  type OutputDevice,
} from './microphone-choice';

export interface DeviceChoice {
  chosen: InputDevice | null;
  mode: 'auto' | 'manual';
}

export interface DeviceChangePlan extends DeviceChoice {
  /** Info toasts, in order. */
  messages: string[];
}

export function planDeviceChange(
  previous: readonly InputDevice[],
  next: readonly InputDevice[],
  choice: DeviceChoice,
  outputDevice: OutputDevice | null,
  defaultOutputName: string | null,
): DeviceChangePlan {
  const before = new Set(previous.map((device) => device.id));
  const after = new Set(next.map((device) => device.id));
  const added = next.filter((device) => !before.has(device.id));
  const removed = previous.filter((device) => !after.has(device.id));
  if (added.length === 0 && removed.length === 0) return { ...choice, messages: [] };

  const messages = [
    ...added.map((device) => `${toastDeviceName(device.name)} connected`),
    ...removed.map((device) => `${toastDeviceName(device.name)} disconnected`),
  ];
  const best = pickBestMicrophone(next, outputDevice, defaultOutputName);
  const decision = decideMicrophoneSwitch(choice.chosen, best, next);
  const switchTo = (mode: DeviceChoice['mode']): DeviceChangePlan => ({
    chosen: best,
    mode,
    messages: best ? [...messages, `Switched to ${toastDeviceName(best.name)}`] : messages,
  });
  if (decision.reason === 'disconnected') return switchTo('auto');
  if (decision.reason === 'better_device' && choice.mode === 'auto') return switchTo('auto');
  return { ...choice, messages };
}
