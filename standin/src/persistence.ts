// Keeps the stand-in's state in a folder across runs, for `make run`: the fixture data as
// the routes changed it (accounts, recordings, organisations…), the tokens of signed-in
// sessions, and the storage bucket. Tests start the stand-in without a folder, empty.
//
// The folder holds state.json and objects/<sha-256 of the bytes>; state.json is replaced
// atomically, so a crash mid-write leaves the previous state.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { StandinState } from './state.ts';
import type { TokenEntry } from './tokens.ts';

interface SavedState {
  version: 1;
  fixtures: Record<string, unknown>;
  tokens: [string, TokenEntry][];
  refreshTokens: [string, string][];
  objects: { key: string; sha256: string; contentType: string }[];
}

// Hashing a large recording at every save would add up; a stored object's bytes never change.
const hashes = new WeakMap<Buffer, string>();
function sha256Of(bytes: Buffer): string {
  let hash = hashes.get(bytes);
  if (!hash) hashes.set(bytes, (hash = createHash('sha256').update(bytes).digest('hex')));
  return hash;
}

const STATE_FILE = 'state.json';
const OBJECTS = 'objects';

/** Reads a saved state into `state`; false when the folder holds none. Fixture areas added since keep their files' data. */
export function restoreState(dir: string, state: StandinState): boolean {
  const file = join(dir, STATE_FILE);
  if (!existsSync(file)) return false;
  const saved = JSON.parse(readFileSync(file, 'utf8')) as SavedState;
  if (saved.version !== 1) throw new Error(`${file}: unknown version ${String(saved.version)}`);
  state.fixtures = { ...state.fixtures, ...saved.fixtures };
  state.tokens.restore(saved.tokens);
  state.identity.restoreRefreshTokens(saved.refreshTokens);
  for (const { key, sha256, contentType } of saved.objects) {
    const bytes = readFileSync(join(dir, OBJECTS, sha256));
    hashes.set(bytes, sha256);
    state.objects.set(key, { bytes, contentType });
  }
  return true;
}

export function saveState(dir: string, state: StandinState): void {
  const objectsDir = join(dir, OBJECTS);
  mkdirSync(objectsDir, { recursive: true, mode: 0o700 });
  const objects: SavedState['objects'] = [];
  for (const [key, { bytes, contentType }] of state.objects) {
    const sha256 = sha256Of(bytes);
    const path = join(objectsDir, sha256);
    if (!existsSync(path)) writeFileSync(path, bytes, { mode: 0o600 });
    objects.push({ key, sha256, contentType });
  }
  const saved: SavedState = {
    version: 1,
    fixtures: state.fixtures,
    tokens: state.tokens.snapshot(),
    refreshTokens: state.identity.snapshotRefreshTokens(),
    objects,
  };
  const temporary = join(dir, `${STATE_FILE}.tmp`);
  writeFileSync(temporary, JSON.stringify(saved), { mode: 0o600 });
  renameSync(temporary, join(dir, STATE_FILE));
  const kept = new Set(objects.map((object) => object.sha256));
  for (const name of readdirSync(objectsDir)) if (!kept.has(name)) rmSync(join(objectsDir, name));
}
