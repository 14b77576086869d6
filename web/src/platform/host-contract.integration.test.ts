// Event names written as text, on either side of the bridge, are held to the contract:
// the compiler checks the names the page passes as constants, this test the literals
// the host's C++ and the page's calls spell out.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { hostEventNames } from './host-events';

const ROOT = resolve(import.meta.dirname, '../../..');
const known = new Set<string>(hostEventNames);

function filesUnder(dir: string, pattern: RegExp): string[] {
  return readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile() && pattern.test(entry.name))
    .map((entry) => join(entry.parentPath, entry.name));
}

/** Each literal event name of `calls` in `text`, with its line. */
function literalEvents(text: string, calls: Array<[call: string, position: number]>) {
  const found: Array<{ name: string; line: number }> = [];
  for (const [call, position] of calls) {
    const before = position === 0 ? '' : '[^,()]*,\\s*';
    const site = new RegExp(
      `\\b${call}\\s*(?:<[^>(]*>)?\\(\\s*${before}"([^"]*)"|\\b${call}\\s*(?:<[^>(]*>)?\\(\\s*${before}'([^']*)'`,
      'g',
    );
    for (const match of text.matchAll(site)) {
      const line = text.slice(0, match.index).split('\n').length;
      found.push({ name: match[1] ?? match[2] ?? '', line });
    }
  }
  return found;
}

function unknownEvents(files: string[], calls: Array<[string, number]>) {
  return files.flatMap((file) =>
    literalEvents(readFileSync(file, 'utf8'), calls)
      .filter(({ name }) => !known.has(name))
      .map(({ name, line }) => `${relative(ROOT, file)}:${line}: "${name}"`),
  );
}

describe('the event names of the contract', () => {
  it('finds literal names at emit and listen sites', () => {
    const cpp = 'app->emit("meeting-ended", nullptr);\napp.emit_to(label, "window://focus");';
    const ts =
      "listen<Point>('cursor-move', f);\nvoid emitTo(WindowLabels.MAIN, 'overlay-ready', {});";
    expect(
      literalEvents(cpp, [
        ['emit', 0],
        ['emit_to', 1],
      ]).map(({ name }) => name),
    ).toEqual(['meeting-ended', 'window://focus']);
    expect(
      literalEvents(ts, [
        ['listen', 0],
        ['emitTo', 1],
      ]).map(({ name }) => name),
    ).toEqual(['cursor-move', 'overlay-ready']);
  });

  it('holds every event the host emits by name', () => {
    const sources = ['host', 'framework'].flatMap((dir) =>
      filesUnder(join(ROOT, dir), /\.(cpp|h)$/),
    );
    expect(sources.length).toBeGreaterThan(50);
    expect(
      unknownEvents(sources, [
        ['emit', 0],
        ['emit_to', 1],
      ]),
    ).toEqual([]);
  });

  it('holds every event the pages listen to or send by name', () => {
    const sources = filesUnder(join(ROOT, 'web/src'), /\.tsx?$/).filter(
      (file) => !/\.test\.tsx?$/.test(file) && !file.includes('/generated/'),
    );
    expect(
      unknownEvents(sources, [
        ['listen', 0],
        ['useHostEvent', 0],
        ['emit', 0],
        ['emitTo', 1],
      ]),
    ).toEqual([]);
  });
});
