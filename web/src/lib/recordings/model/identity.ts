// The id and title a recording gets on this computer before the service ever sees it.

/** A new version-4 UUID, lower case, from the page's cryptographic random source. */
export function generateRecordingId(): string {
  return crypto.randomUUID();
}

const TITLE_MONTHS = [
  'Jan',
  'Feb',
  'Mar',
  'Apr',
  'May',
  'Jun',
  'Jul',
  'Aug',
  'Sept',
  'Oct',
  'Nov',
  'Dec',
] as const;

export function ordinalSuffix(day: number): string {
  if (day === 11 || day === 12 || day === 13) return 'th';
  switch (day % 10) {
    case 1:
      return 'st';
    case 2:
      return 'nd';
    case 3:
      return 'rd';
    default:
      return 'th';
  }
}

const twoDigits = (value: number) => String(value).padStart(2, '0');

/** "Conversation on Sept 2nd at 09:05", in local time. */
export function newRecordingTitle(date: Date): string {
  const day = date.getDate();
  const month = TITLE_MONTHS[date.getMonth()] ?? '';
  const time = `${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
  return `Conversation on ${month} ${day}${ordinalSuffix(day)} at ${time}`;
}

/** An imported file's title: "team_sync-2024.05.01.mp3" gives "Imported: Team Sync 2024 05 01". */
export function importTitle(fileName: string): string {
  const cleaned = fileName
    .replace(/\.[^./]+$/, '')
    .replace(/[_\-.]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();
  const title = cleaned
    .split(' ')
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1).toLowerCase())
    .join(' ');
  const lower = title.toLowerCase();
  return lower.includes('imported') || lower.includes('recording') ? title : `Imported: ${title}`;
}
