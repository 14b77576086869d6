// The spool's file operations on the host's file plugin, inside the app's data folder.
import {
  create,
  exists,
  mkdir,
  readDir,
  readFile,
  readTextFile,
  remove,
  rename,
  stat,
  writeFile,
  writeTextFile,
} from '../../../platform/desktop/fs';
import { appDataDir, join } from '../../../platform/desktop/path';
import type { SpoolFs } from './spool-fs';

/** Where running recordings keep their audio until it becomes a file in the outbox. */
export const SPOOL_FOLDER = 'live_recordings';

export async function spoolRoot(): Promise<string> {
  return join(await appDataDir(), SPOOL_FOLDER);
}

export const hostSpoolFs: SpoolFs = {
  join: (...parts) => parts.join('/').replace(/\/{2,}/g, '/'),
  mkdir: (path) => mkdir(path, { recursive: true }),
  append: (path, bytes) => writeFile(path, bytes, { append: true }),
  read: async (path) => ((await exists(path)) ? readFile(path) : null),
  writeText: (path, text) => writeTextFile(path, text),
  readText: async (path) => ((await exists(path)) ? readTextFile(path) : null),
  size: async (path) => ((await exists(path)) ? (await stat(path)).size : 0),
  list: async (path) =>
    (await exists(path)) ? (await readDir(path)).map((entry) => entry.name) : [],
  create: async (path) => {
    const file = await create(path);
    return {
      write: async (bytes) => {
        await file.write(bytes);
      },
      close: () => file.close(),
    };
  },
  rename: (from, to) => rename(from, to),
  remove: async (path) => {
    if (await exists(path)) await remove(path, { recursive: true });
  },
};
