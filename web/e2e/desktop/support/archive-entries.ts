// The entries of a ZIP archive as `unzip -l` lists them, for tests that read back what
// the host wrote.
import { execFileSync } from 'node:child_process';

export interface ArchiveEntry {
  size: number;
  name: string;
}

export function archiveEntries(archive: string): ArchiveEntry[] {
  return execFileSync('unzip', ['-l', archive], { encoding: 'utf8' })
    .split('\n')
    .map((line) => /^\s*(\d+)\s+\S+\s+\S+\s+(.+)$/.exec(line))
    .filter((match): match is RegExpExecArray => Boolean(match) && match![2].trim() !== 'Name')
    .map((match) => ({ size: Number(match[1]), name: match[2].trim() }));
}
