// When a device recording was made, read from its file name: the device names files
// with letters and then the time, e.g. "REC20240315143005.wav" (UTC). A file named
// otherwise was made when it was last written.
import type { DeviceFile } from '../model/types';

function timeFromDigits(s: string): Date | null {
  if (!/^\d+$/.test(s.slice(0, s.length >= 14 ? 14 : 12))) return null;
  const long = s.length >= 14;
  const year = long ? Number(s.slice(0, 4)) : 2000 + Number(s.slice(0, 2));
  const rest = long ? s.slice(4) : s.slice(2);
  const [month, day, hour, minute, second] = [0, 2, 4, 6, 8].map((at) =>
    Number(rest.slice(at, at + 2)),
  ) as [number, number, number, number, number];
  if (month < 1 || month > 12 || day < 1 || day > 31) return null;
  return new Date(Date.UTC(year, month - 1, day, hour, minute, second));
}

type Dated = Pick<DeviceFile, 'devicePath' | 'modifiedAt'>;

function timeFromName(devicePath: string): Date | null {
  const name = devicePath.slice(devicePath.lastIndexOf('/') + 1);
  const s = name.replace(/^[A-Z]+/, '').replace(/\.[^/.]*$/, '');
  return s.length < 12 ? null : timeFromDigits(s);
}

export function deviceFileDate(file: Dated, now: () => Date = () => new Date()): Date {
  return (
    timeFromName(file.devicePath) ??
    (file.modifiedAt !== undefined ? new Date(file.modifiedAt) : now())
  );
}

/** The recording time in the user's locale: short month, day, two-digit hour and minute. */
export function formatDeviceFileDate(file: Dated): string {
  return deviceFileDate(file).toLocaleString(undefined, {
    month: 'short',
    day: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  });
}
