// A SpoolFs on a map of paths to bytes, for tests of the spool and of recovery.
import type { SpoolFs } from './spool-fs';
import { concatBytes } from './wav';

export class MemorySpoolFs implements SpoolFs {
  readonly files = new Map<string, Uint8Array>();
  /** Set to make every append and text write fail with this message. */
  failAppends: string | null = null;
  /**
   * Bytes the disk still takes, when set: an append past it keeps what fits and fails, as a
   * file system without all-or-nothing appends does when it fills.
   */
  room: number | null = null;
  /** Calls of `append`, written or not. */
  appendCalls = 0;

  join(...parts: string[]): string {
    return parts.join('/');
  }
  mkdir(): Promise<void> {
    return Promise.resolve();
  }
  append(path: string, bytes: Uint8Array): Promise<void> {
    this.appendCalls += 1;
    if (this.failAppends) return Promise.reject(new Error(this.failAppends));
    const fits = this.room === null ? bytes.length : Math.min(this.room, bytes.length);
    this.files.set(
      path,
      concatBytes([this.files.get(path) ?? new Uint8Array(0), bytes.slice(0, fits)]),
    );
    if (this.room === null) return Promise.resolve();
    this.room -= fits;
    return fits < bytes.length
      ? Promise.reject(new Error(`failed to write ${path}: No space left on device (os error 28)`))
      : Promise.resolve();
  }
  read(path: string): Promise<Uint8Array | null> {
    return Promise.resolve(this.files.get(path) ?? null);
  }
  writeText(path: string, text: string): Promise<void> {
    if (this.failAppends) return Promise.reject(new Error(this.failAppends));
    this.files.set(path, new TextEncoder().encode(text));
    return Promise.resolve();
  }
  readText(path: string): Promise<string | null> {
    const bytes = this.files.get(path);
    return Promise.resolve(bytes ? new TextDecoder().decode(bytes) : null);
  }
  size(path: string): Promise<number> {
    return Promise.resolve(this.files.get(path)?.length ?? 0);
  }
  list(path: string): Promise<string[]> {
    const prefix = `${path}/`;
    const names = new Set<string>();
    for (const key of this.files.keys()) {
      if (key.startsWith(prefix)) names.add(key.slice(prefix.length).split('/')[0]!);
    }
    return Promise.resolve([...names]);
  }
  create(path: string) {
    this.files.set(path, new Uint8Array(0));
    return Promise.resolve({
      write: (bytes: Uint8Array) => {
        this.files.set(path, concatBytes([this.files.get(path)!, bytes.slice()]));
        return Promise.resolve();
      },
      close: () => Promise.resolve(),
    });
  }
  rename(from: string, to: string): Promise<void> {
    const bytes = this.files.get(from);
    if (!bytes) return Promise.reject(new Error(`no such file: ${from}`));
    this.files.delete(from);
    this.files.set(to, bytes);
    return Promise.resolve();
  }
  remove(path: string): Promise<void> {
    for (const key of [...this.files.keys()]) {
      if (key === path || key.startsWith(`${path}/`)) this.files.delete(key);
    }
    return Promise.resolve();
  }
}
