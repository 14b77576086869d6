// When a device recording was made, read from its file name: the device names files
// with letters and then the time, e.g. "REC20240315143005.wav" (UTC).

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

export function deviceFileDate(devicePath: string, now: () => Date = () => new Date()): Date {
  const name = devicePath.slice(devicePath.lastIndexOf('/') + 1);
  const s = name.replace(/^[A-Z]+/, '').replace(/\.[^/.]*$/, '');
  if (s.length < 12) return now();
  return timeFromDigits(s) ?? now();
}

/** The recording time in the user's locale: short month, day, two-digit hour and minute. */
export function formatDeviceFileDate(devicePath: string): string {
  return deviceFileDate(devicePath).toLocaleString(undefined, {
    month: 'short',
    day: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  });
}
