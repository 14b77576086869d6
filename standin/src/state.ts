// In-memory data of the stand-in. Each fixture file fixtures/<area>.json becomes
// state.fixtures[<area>]; routes read and change it, and a reset reloads the files.
import { randomBytes } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { FaultTable } from './faults.ts';
import type { ProcessingMode } from './processing/process-upload.ts';
import type { IdentityStore } from './identity.ts';
import type { RequestLog } from './request-log.ts';
import type { TokenRegistry } from './tokens.ts';

export interface StoredObject {
  bytes: Buffer;
  contentType: string;
}

export interface StandinState {
  fixtures: Record<string, unknown>;
  tokens: TokenRegistry;
  /** Custom and refresh tokens, e-mail codes and desktop sign-in sessions. */
  identity: IdentityStore;
  faults: FaultTable;
  log: RequestLog;
  /** Objects of the signed storage bucket, by key. */
  objects: Map<string, StoredObject>;
  /** Signs storage URLs; new for every process so URLs never outlive it. */
  storageSecret: Buffer;
  /** This server's own origin, e.g. "http://127.0.0.1:8787" (set once it listens). */
  origin: string;
  /** What happens to uploads and speech: scripted answers (tests), or heard from the audio (`make run`). */
  processing: ProcessingMode;
  /** Prints each e-mail sign-in code on the console, where a `make run` user reads their "mail". */
  printSignInCodes: boolean;
  /** Called after a change made outside a request (background processing), so that it is saved. */
  changed: () => void;
}

export function loadFixtures(dir: string): Record<string, unknown> {
  const fixtures: Record<string, unknown> = {};
  for (const name of readdirSync(dir).sort()) {
    if (!name.endsWith('.json')) continue;
    fixtures[name.slice(0, -'.json'.length)] = JSON.parse(readFileSync(join(dir, name), 'utf8'));
  }
  return fixtures;
}

export function newStorageSecret(): Buffer {
  return randomBytes(32);
}

/** A fixture area by name, typed by the caller; an absent area is an error of the stand-in itself. */
export function fixture<T>(state: StandinState, area: string): T {
  if (!(area in state.fixtures)) throw new Error(`No fixture area "${area}"`);
  return state.fixtures[area] as T;
}
