// A desktop host for tests of the interface's desktop paths: the SQL plugin on real SQLite,
// the file and path plugins on a temporary application data folder, the HTTP plugin and
// `upload_file_to_url` over Node's own HTTP client. Commands not served here answer null,
// or what `commands` gives.
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  renameSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, posix, resolve } from 'node:path';
import { createFakeHost, installHost, type FakeHost } from '../../platform/fake-host';
import { SqlitePlugin } from './sqlite-plugin';

type Args = Record<string, unknown>;
export type CommandHandler = (args: Args) => unknown;

export interface DesktopTestHost {
  host: FakeHost;
  sql: SqlitePlugin;
  /** The application data folder (what the path plugin calls AppData). */
  dataDir: string;
  /** The user's own files, as if picked or dropped: the file plugin may read them too. */
  homeDir: string;
  /** Every command the page invoked, in order. */
  calls: { cmd: string; args: Args }[];
  /** Replaces or adds commands while a test runs. */
  commands: Map<string, CommandHandler>;
  dispose(): void;
}

const text = (value: unknown): string =>
  typeof value === 'string' ? value : JSON.stringify(value);

function osError(cause: unknown): string {
  const code = (cause as NodeJS.ErrnoException).code;
  if (code === 'ENOENT') return 'No such file or directory (os error 2)';
  return (cause as Error).message;
}

export function createDesktopTestHost(): DesktopTestHost {
  const root = mkdtempSync(join(tmpdir(), 'tolvek-web-host-'));
  const dataDir = join(root, 'com.stavrel.tolvek-desktop-app');
  mkdirSync(dataDir, { recursive: true });
  const homeDir = join(root, 'home');
  mkdirSync(homeDir);
  const sql = new SqlitePlugin();
  const calls: DesktopTestHost['calls'] = [];
  const commands = new Map<string, CommandHandler>();

  // Paths the file plugin may touch: the data folder, as the app's scope grants it.
  const inScope = (path: unknown): string => {
    const full = resolve(text(path));
    if (full !== dataDir && !full.startsWith(`${dataDir}/`))
      throw new Error(`forbidden path: ${text(path)}`);
    return full;
  };
  const readable = (path: unknown): string => {
    const full = resolve(text(path));
    return full.startsWith(`${homeDir}/`) ? full : inScope(path);
  };

  const requests = new Map<
    number,
    { init: RequestInit & { url: string }; abort: AbortController }
  >();
  const bodies = new Map<number, Uint8Array>();
  let nextRid = 1;

  const builtIn: Record<string, CommandHandler> = {
    'plugin:path|resolve_directory': ({ directory, path }) => {
      if (directory !== 'AppData') throw new Error(`unknown base directory: ${text(directory)}`);
      return path ? posix.join(dataDir, text(path)) : dataDir;
    },
    'plugin:path|join': ({ paths }) => posix.join(...(paths as string[])),
    'plugin:fs|mkdir': ({ path, recursive }) => {
      mkdirSync(inScope(path), { recursive: recursive === true });
      return null;
    },
    'plugin:fs|write_file': ({ path, data, append }) => {
      writeFileSync(inScope(path), Buffer.from(text(data), 'base64'), {
        flag: append === true ? 'a' : 'w',
      });
      return null;
    },
    'plugin:fs|rename': ({ oldPath, newPath }) => {
      try {
        renameSync(inScope(oldPath), inScope(newPath));
      } catch (cause) {
        throw new Error(`failed to rename ${text(oldPath)}: ${osError(cause)}`, { cause });
      }
      return null;
    },
    'plugin:fs|read_file': ({ path }) => {
      try {
        return readFileSync(readable(path)).toString('base64');
      } catch (cause) {
        throw new Error(`failed to read ${text(path)}: ${osError(cause)}`, { cause });
      }
    },
    'plugin:fs|exists': ({ path }) => existsSync(inScope(path)),
    'plugin:fs|stat': ({ path }) => {
      try {
        const info = statSync(readable(path));
        return { isFile: info.isFile(), isDirectory: info.isDirectory(), size: info.size };
      } catch (cause) {
        throw new Error(`failed to stat ${text(path)}: ${osError(cause)}`, { cause });
      }
    },
    'plugin:fs|copy_file': ({ fromPath, toPath }) => {
      try {
        copyFileSync(readable(fromPath), inScope(toPath));
      } catch (cause) {
        throw new Error(`failed to copy ${text(fromPath)}: ${osError(cause)}`, { cause });
      }
      return null;
    },
    'plugin:fs|remove': ({ path }) => {
      try {
        rmSync(inScope(path));
      } catch (cause) {
        throw new Error(`failed to remove ${text(path)}: ${osError(cause)}`, { cause });
      }
      return null;
    },
    'plugin:http|fetch': ({ method, url, headers, data }) => {
      const rid = nextRid++;
      requests.set(rid, {
        init: {
          url: text(url),
          method: text(method),
          headers: headers as [string, string][],
          body: typeof data === 'string' ? new Uint8Array(Buffer.from(data, 'base64')) : undefined,
        },
        abort: new AbortController(),
      });
      return rid;
    },
    'plugin:http|fetch_send': async ({ rid }) => {
      const request = requests.get(Number(rid));
      if (!request) throw new Error('unknown request');
      requests.delete(Number(rid));
      const response = await fetch(request.init.url, {
        ...request.init,
        signal: request.abort.signal,
      }).catch((cause: unknown) => {
        throw new Error(`error sending request: ${(cause as Error).message}`, { cause });
      });
      const bodyRid = nextRid++;
      bodies.set(bodyRid, new Uint8Array(await response.arrayBuffer()));
      return {
        status: response.status,
        url: response.url,
        headers: [...response.headers.entries()],
        rid: bodyRid,
      };
    },
    'plugin:http|fetch_read_body': ({ rid }) => {
      const body = bodies.get(Number(rid)) ?? new Uint8Array();
      bodies.delete(Number(rid));
      return { data: Buffer.from(body).toString('base64'), done: true };
    },
    'plugin:http|fetch_cancel': ({ rid }) => {
      requests.get(Number(rid))?.abort.abort();
      return null;
    },
    'plugin:resources|close': ({ rid }) => {
      bodies.delete(Number(rid));
      return null;
    },
    // The host command's texts, over Node's client: a test double, the command has its own tests.
    upload_file_to_url: async ({ filePath, url, contentType }) => {
      let bytes: Buffer;
      try {
        bytes = readFileSync(text(filePath));
      } catch (cause) {
        // The host gives one text for a missing file and one it may not send.
        throw new Error(`Failed to open file '${text(filePath)}': not found or not allowed`, {
          cause,
        });
      }
      if (bytes.length === 0) throw new Error(`File is empty: ${text(filePath)}`);
      let response: Response;
      try {
        response = await fetch(text(url), {
          method: 'PUT',
          headers: { 'Content-Type': text(contentType) },
          body: new Uint8Array(bytes),
        });
      } catch (cause) {
        throw new Error(`Upload request failed: ${(cause as Error).message}`, { cause });
      }
      if (!response.ok) {
        const text = await response.text().catch(() => '');
        throw new Error(
          `S3 upload failed with status ${response.status} ${response.statusText}: ${text}`,
        );
      }
      return null;
    },
  };

  const host = createFakeHost();
  host.invoke.mockImplementation(async (cmd, args = {}) => {
    calls.push({ cmd, args });
    const handler = commands.get(cmd) ?? builtIn[cmd];
    try {
      if (handler) return await handler(args);
      if (cmd.startsWith('plugin:sql|')) return sql.handle(cmd, args);
      return null;
    } catch (cause) {
      // The bridge rejects with the host's text, a plain string.
      // eslint-disable-next-line @typescript-eslint/only-throw-error
      throw cause instanceof Error ? cause.message : String(cause);
    }
  });
  installHost(host);

  return {
    host,
    sql,
    dataDir,
    homeDir,
    calls,
    commands,
    dispose() {
      installHost(undefined);
      sql.db.close();
      rmSync(root, { recursive: true, force: true });
    },
  };
}
