// Files through the host (plugin:fs), within its file scope: the app's data
// folder, the temporary folder, the recording device, and what the user
// picked in a dialog or dropped on this window. Anything else rejects with
// the host's "forbidden path: …".
import { invoke } from '../host';
import { args } from './args';
import { base64ToBytes, bytesToBase64 } from './base64';
import type { BaseDirectory } from './path';

export interface FsOptions {
  /** `path` is relative to this folder. */
  baseDir?: BaseDirectory;
}

export interface WriteFileOptions extends FsOptions {
  append?: boolean;
  /** Create the file when it is missing (default true). */
  create?: boolean;
  /** Fail when the file exists. */
  createNew?: boolean;
  mode?: number;
}

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

export interface FileInfo {
  isFile: boolean;
  isDirectory: boolean;
  isSymlink: boolean;
  size: number;
  /** Milliseconds since the epoch. */
  mtime: number | null;
  atime: number | null;
  birthtime: number | null;
  readonly: boolean;
  mode: number;
  uid: number;
  gid: number;
  dev: number;
  ino: number;
  nlink: number;
}

const call = <T>(command: string, values: Record<string, unknown>) =>
  invoke<T>(`plugin:fs|${command}`, args(values));

export async function readFile(path: string, options: FsOptions = {}): Promise<Uint8Array> {
  return base64ToBytes(await call<string>('read_file', { path, ...options }));
}

export function readTextFile(path: string, options: FsOptions = {}): Promise<string> {
  return call<string>('read_text_file', { path, ...options });
}

/** The file's lines without their line ends, read as they are asked for. */
export async function* readTextFileLines(
  path: string,
  options: FsOptions = {},
): AsyncGenerator<string> {
  const rid = await call<number>('read_text_file_lines', { path, ...options });
  let done = false;
  try {
    for (;;) {
      const line = await call<string | null>('read_text_file_lines_next', { rid });
      if (line === null) {
        done = true;
        return;
      }
      yield line;
    }
  } finally {
    // Stopped early: the host still holds the file open.
    if (!done) await invoke('plugin:resources|close', { rid }).catch(() => undefined);
  }
}

export async function writeFile(
  path: string,
  data: Uint8Array,
  options: WriteFileOptions = {},
): Promise<void> {
  await call('write_file', { path, data: bytesToBase64(data), ...options });
}

export async function writeTextFile(
  path: string,
  data: string,
  options: WriteFileOptions = {},
): Promise<void> {
  await call('write_text_file', { path, data, ...options });
}

export function exists(path: string, options: FsOptions = {}): Promise<boolean> {
  return call<boolean>('exists', { path, ...options });
}

export function stat(path: string, options: FsOptions = {}): Promise<FileInfo> {
  return call<FileInfo>('stat', { path, ...options });
}

export function readDir(path: string, options: FsOptions = {}): Promise<DirEntry[]> {
  return call<DirEntry[]>('read_dir', { path, ...options });
}

export async function mkdir(
  path: string,
  options: FsOptions & { recursive?: boolean; mode?: number } = {},
): Promise<void> {
  await call('mkdir', { path, ...options });
}

export async function remove(
  path: string,
  options: FsOptions & { recursive?: boolean } = {},
): Promise<void> {
  await call('remove', { path, ...options });
}

export async function rename(
  oldPath: string,
  newPath: string,
  options: { oldPathBaseDir?: BaseDirectory; newPathBaseDir?: BaseDirectory } = {},
): Promise<void> {
  await call('rename', { oldPath, newPath, ...options });
}

export async function copyFile(
  fromPath: string,
  toPath: string,
  options: { fromPathBaseDir?: BaseDirectory; toPathBaseDir?: BaseDirectory } = {},
): Promise<void> {
  await call('copy_file', { fromPath, toPath, ...options });
}

export async function truncate(path: string, len?: number, options: FsOptions = {}): Promise<void> {
  await call('truncate', { path, len, ...options });
}

/** A file the host keeps open for this page until `close` (or the page goes). */
export class FileHandle {
  readonly rid: number;

  constructor(rid: number) {
    this.rid = rid;
  }

  /** Up to `length` bytes from the current position; empty at the end. */
  async read(length: number): Promise<Uint8Array> {
    const { data } = await call<{ data: string; nread: number }>('read', {
      rid: this.rid,
      len: length,
    });
    return base64ToBytes(data);
  }

  write(data: Uint8Array): Promise<number> {
    return call<number>('write', { rid: this.rid, data: bytesToBase64(data) });
  }

  async truncate(len?: number): Promise<void> {
    await call('ftruncate', { rid: this.rid, len });
  }

  async close(): Promise<void> {
    await invoke('plugin:resources|close', { rid: this.rid });
  }
}

/** Opens an existing file for reading only and keeps it open. */
export async function open(path: string, options: FsOptions = {}): Promise<FileHandle> {
  return new FileHandle(await call<number>('open', { path, ...options }));
}

/** Creates (or empties) the file and keeps it open for reading and writing. */
export async function create(path: string, options: FsOptions = {}): Promise<FileHandle> {
  return new FileHandle(await call<number>('create', { path, ...options }));
}
