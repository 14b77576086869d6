// For tests in other packages: starts the stand-in as its own process on a free port
// and drives its control API. The process leaves by itself when the test runner dies
// (its standard input closes), so a killed run never leaves a server behind for the next one.
import { spawn, type ChildProcess } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { FaultSpec } from './faults.ts';
import type { LoggedRequest } from './request-log.ts';

// From the text of the address: test environments that emulate a page replace URL with their own.
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');

export interface RunningStandin {
  /** e.g. "http://127.0.0.1:41234" */
  origin: string;
  control: StandinControl;
  stop(): Promise<void>;
}

/**
 * `port` 0 (the default) picks a free one; a fixed port serves builds that have its address
 * compiled in. The start waits for the stand-in to listen or to exit; `timeoutMs`, when
 * given, ends the wait sooner (the calling test's own limit bounds it otherwise).
 */
export async function startStandin(
  options: { fixtures?: string; timeoutMs?: number; port?: number } = {},
): Promise<RunningStandin> {
  const args = ['--import', 'tsx', 'src/main.ts', '--port', String(options.port ?? 0), '--exit-with-stdin'];
  if (options.fixtures) args.push('--fixtures', options.fixtures);
  const child = spawn(process.execPath, args, { cwd: root, stdio: ['pipe', 'pipe', 'inherit'] });
  const origin = await waitForOrigin(child, options.timeoutMs);
  return {
    origin,
    control: new StandinControl(origin),
    stop: () => stopChild(child),
  };
}

function waitForOrigin(child: ChildProcess, timeoutMs: number | undefined): Promise<string> {
  return new Promise((resolve, reject) => {
    let output = '';
    const timer =
      timeoutMs === undefined
        ? undefined
        : setTimeout(() => fail(new Error(`The stand-in did not start within ${timeoutMs} ms`)), timeoutMs);
    const fail = (cause: Error) => {
      clearTimeout(timer);
      child.kill('SIGKILL');
      reject(cause);
    };
    child.stdout!.setEncoding('utf8');
    child.stdout!.on('data', (chunk: string) => {
      output += chunk;
      const match = /Stand-in listening on (\S+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        // Keep draining so a chatty stand-in never blocks on a full pipe.
        child.stdout!.removeAllListeners('data');
        child.stdout!.resume();
        const [, origin = ''] = match;
        resolve(origin);
      }
    });
    child.once('exit', (code) => fail(new Error(`The stand-in exited with code ${code} before listening`)));
  });
}

function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.kill('SIGKILL'), 5_000);
    child.once('exit', () => {
      clearTimeout(timer);
      resolve();
    });
    child.kill('SIGTERM');
  });
}

/** The control API of a running stand-in. */
export class StandinControl {
  readonly origin: string;

  constructor(origin: string) {
    this.origin = origin;
  }

  private async call<T>(method: string, path: string, body?: unknown): Promise<T> {
    const response = await fetch(new URL(path, this.origin), {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    if (!response.ok) throw new Error(`Stand-in control ${method} ${path} failed with ${response.status}: ${text}`);
    return (text ? JSON.parse(text) : null) as T;
  }

  requests(filter: { method?: string; path?: string; prefix?: string } = {}): Promise<LoggedRequest[]> {
    const query = new URLSearchParams();
    for (const [key, value] of Object.entries(filter)) if (value !== undefined) query.set(key, value);
    return this.call('GET', `/__control/requests?${query.toString()}`);
  }
  clearRequests(): Promise<void> {
    return this.call('DELETE', '/__control/requests');
  }
  async fault(spec: FaultSpec): Promise<number> {
    return (await this.call<{ id: number }>('POST', '/__control/faults', spec)).id;
  }
  clearFaults(): Promise<void> {
    return this.call('DELETE', '/__control/faults');
  }
  async issueToken(uid: string, ttlMs?: number): Promise<string> {
    return (await this.call<{ token: string }>('POST', '/__control/tokens', { uid, ttlMs })).token;
  }
  revokeTokens(token?: string): Promise<void> {
    return this.call('DELETE', '/__control/tokens', token === undefined ? {} : { token });
  }
  setFixture(area: string, value: unknown): Promise<void> {
    return this.call('PUT', `/__control/fixtures/${area}`, value);
  }
  fixture<T>(area: string): Promise<T> {
    return this.call('GET', `/__control/fixtures/${area}`);
  }
  /** "audio": uploads and speech are heard through pocketsphinx; "scripted": the canned answers. */
  setProcessing(mode: 'scripted' | 'audio'): Promise<void> {
    return this.call('POST', '/__control/processing', { mode });
  }
  async signStorageUrl(key: string, method: 'GET' | 'PUT', ttlMs?: number): Promise<string> {
    return (await this.call<{ url: string }>('POST', '/__control/storage/sign', { key, method, ttlMs })).url;
  }
  /** The code the last send-otp call for this address would have e-mailed. */
  async emailCode(email: string): Promise<string> {
    return (await this.call<{ code: string }>('GET', `/__control/auth/otp?email=${encodeURIComponent(email)}`)).code;
  }
  /** A custom token for a known account, as the service's sign-in calls hand them out. */
  async customToken(uid: string): Promise<string> {
    return (await this.call<{ token: string }>('POST', '/__control/auth/custom-tokens', { uid })).token;
  }
  reset(): Promise<void> {
    return this.call('POST', '/__control/reset');
  }
}

export type { FaultSpec, LoggedRequest };
