// Which microphone a recording uses when the user has not chosen one: devices are sorted
// into kinds by name, and a USB microphone beats a headset, which beats the built-in one.
export type DeviceCategory = 'virtual' | 'usb' | 'bluetooth' | 'builtin' | 'unknown';

export interface InputDevice {
  id: string;
  name: string;
  type: 'microphone';
  isDefault: boolean;
  category?: DeviceCategory;
}

/** The system-audio side of a recording. */
export interface OutputDevice {
  id: string;
  name: string;
  type: 'application';
}

const CATEGORY_WORDS: [DeviceCategory, string[]][] = [
  [
    'virtual',
    ['blackhole', 'loopback', 'soundflower', 'virtual', 'aggregate', 'multi-output', 'plaud'],
  ],
  [
    'usb',
    [
      'usb',
      'yeti',
      'snowball',
      'at2020',
      'rode',
      'shure',
      'focusrite',
      'scarlett',
      'audio interface',
      'elgato',
      'hyperx',
      'razer',
      'samson',
      'fifine',
      'maono',
    ],
  ],
  [
    'bluetooth',
    [
      'airpods',
      'bluetooth',
      'wireless',
      'beats',
      'sony wh',
      'sony wf',
      'bose',
      'jabra',
      'plantronics',
      'galaxy buds',
      'pixel buds',
      'headphone',
      'headset',
    ],
  ],
  ['builtin', ['macbook', 'built-in', 'internal', 'integrated', 'default']],
];

const RANK: Record<DeviceCategory, number> = {
  usb: 1,
  bluetooth: 2,
  builtin: 3,
  virtual: 4,
  unknown: 5,
};

export function categoryOfName(name: string): DeviceCategory {
  const lower = name.toLowerCase();
  for (const [category, words] of CATEGORY_WORDS) {
    if (words.some((word) => lower.includes(word))) return category;
  }
  return 'unknown';
}

export function deviceCategory(device: Pick<InputDevice, 'name' | 'category'>): DeviceCategory {
  return device.category ?? categoryOfName(device.name);
}

export const deviceRank = (device: Pick<InputDevice, 'name' | 'category'>) =>
  RANK[deviceCategory(device)];

export function pickBestMicrophone(
  devices: readonly InputDevice[],
  outputDevice: OutputDevice | null,
  defaultOutputName: string | null,
): InputDevice | null {
  if (devices.length === 0) return null;
  const classified = devices.map((device) => ({ ...device, category: deviceCategory(device) }));
  const first = (category: DeviceCategory) =>
    classified.find((device) => device.category === category);
  const defaultDevice = classified.find((device) => device.isDefault);

  const usb = first('usb');
  if (usb) return usb;
  const outputIsBluetooth = defaultOutputName
    ? categoryOfName(defaultOutputName) === 'bluetooth'
    : outputDevice !== null && categoryOfName(outputDevice.name) === 'bluetooth';
  const bluetooth = first('bluetooth');
  if (outputIsBluetooth && bluetooth) return bluetooth;
  if (defaultDevice?.category === 'bluetooth') return defaultDevice;
  const builtin = first('builtin');
  if (builtin) return builtin;
  if (defaultDevice) return defaultDevice;
  return classified.find((device) => device.category !== 'virtual') ?? classified[0]!;
}

export type SwitchReason = 'disconnected' | 'better_device' | 'none';

export function decideMicrophoneSwitch(
  chosen: InputDevice | null,
  best: InputDevice | null,
  devices: readonly InputDevice[],
): { switch: boolean; reason: SwitchReason } {
  if (!chosen)
    return best ? { switch: true, reason: 'disconnected' } : { switch: false, reason: 'none' };
  if (!devices.some((device) => device.id === chosen.id))
    return { switch: true, reason: 'disconnected' };
  if (best && best.id !== chosen.id && deviceRank(best) < deviceRank(chosen))
    return { switch: true, reason: 'better_device' };
  return { switch: false, reason: 'none' };
}

/** "MacBook Pro Microphone" → "MacBook Pro"; a name that would vanish stays whole. */
export function shortDeviceName(name: string): string {
  let short = name;
  for (const word of [/\s*\(Built-in\)/i, /\s*Microphone/i, /\s*Input/i, /\s*Audio/i]) {
    short = short.replace(word, '');
  }
  short = short.trim();
  return short || name;
}

/** The short name cut to `keep` characters and "..." when it is longer than `limit`. */
export function clippedDeviceName(name: string, keep: number, limit: number): string {
  const short = shortDeviceName(name);
  return short.length > limit ? `${short.slice(0, keep)}...` : short;
}

/** For toasts: longer than 25 characters keeps 22. */
export const toastDeviceName = (name: string) => clippedDeviceName(name, 22, 25);
/** For the picker's button: longer than 16 characters keeps 13. */
export const pickerDeviceName = (name: string) => clippedDeviceName(name, 13, 16);
