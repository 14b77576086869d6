// The few file operations the recording spool needs, so that its logic runs the same on
// the host's file system and on a test's memory.
export interface OpenFile {
  write(bytes: Uint8Array): Promise<void>;
  close(): Promise<void>;
}

export interface SpoolFs {
  mkdir(path: string): Promise<void>;
  /** Creates the file when it is missing. */
  append(path: string, bytes: Uint8Array): Promise<void>;
  /** The whole file; null when there is none. */
  read(path: string): Promise<Uint8Array | null>;
  writeText(path: string, text: string): Promise<void>;
  readText(path: string): Promise<string | null>;
  /** Bytes in the file; 0 when there is none. */
  size(path: string): Promise<number>;
  /** Names of the entries of a folder; empty when it does not exist. */
  list(path: string): Promise<string[]>;
  /** Creates (or empties) a file to write in pieces. */
  create(path: string): Promise<OpenFile>;
  rename(from: string, to: string): Promise<void>;
  /** Removes a file or a whole folder; one that is gone already is fine. */
  remove(path: string): Promise<void>;
  join(...parts: string[]): string;
}
