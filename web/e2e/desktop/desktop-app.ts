// Starts the real desktop app under WebKitWebDriver in a throwaway home and
// gives tests a session on its main window.
import { spawn, type ChildProcess } from 'node:child_process';
import {
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  readlinkSync,
  realpathSync,
  rmSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { testTimeScale } from '../../../standin/src/time-scale.ts';
import { freePort } from '../free-port.ts';
import { Session, WebDriverClient } from './webdriver.ts';

export interface InvokeOutcome {
  ok: boolean;
  value?: unknown;
  error?: string;
}

function runtimeDir(home: string): string {
  const dir = join(home, 'runtime');
  mkdirSync(dir, { mode: 0o700 });
  return dir;
}

async function stopGroup(child: ChildProcess): Promise<void> {
  // Gone already (a second stop): by its own hand or by a signal.
  if (child.exitCode !== null || child.signalCode !== null || child.pid === undefined) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  try {
    process.kill(-child.pid, 'SIGTERM');
  } catch {
    return;
  }
  await exited;
}

// Time limits scale with the machine: a page that shows in seconds on an idle machine can
// take many more on two busy cores. The desktop tests give their limits as on an idle
// eight-core machine; the waits below scale theirs, and `scaled` does it for any other.
const TIME_SCALE = testTimeScale();

/** `ms` on an idle eight-core machine, as long as it takes on this one now. */
export function scaled(ms: number): number {
  return Math.round(ms * TIME_SCALE);
}

/**
 * Asks `probe` every 100 ms until it gives a value; a probe that throws counts as no value yet.
 * `timeoutMs` is the limit on an idle eight-core machine.
 */
export async function waitFor<T>(
  what: string,
  probe: () => Promise<T | undefined>,
  timeoutMs = 30_000,
): Promise<T> {
  const deadline = Date.now() + scaled(timeoutMs);
  while (Date.now() < deadline) {
    const value = await probe().catch(() => undefined);
    if (value !== undefined) return value;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

export class DesktopApp {
  readonly session: Session;
  readonly home: string;
  readonly binary: string;
  private readonly driver: ChildProcess;
  private readonly env: NodeJS.ProcessEnv;

  private constructor(
    session: Session,
    driver: ChildProcess,
    home: string,
    binary: string,
    env: NodeJS.ProcessEnv,
  ) {
    this.session = session;
    this.driver = driver;
    this.home = home;
    this.binary = binary;
    this.env = env;
  }

  // Launches the app a second time in the same environment; resolves to its exit code.
  launchAgain(args: string[]): Promise<number | null> {
    const child = spawn(this.binary, args, { env: this.env, stdio: 'ignore' });
    return new Promise((resolve) => child.once('exit', (code) => resolve(code)));
  }

  // A session that cannot be made within sessionTimeoutMs fails the start
  // (WebKitWebDriver itself waits long for an app that refuses automation).
  // `browser` replaces the app by another WebKitGTK program (benchmarks compare against one).
  static async start(
    extraEnv: Record<string, string> = {},
    sessionTimeoutMs = 30_000,
    browser?: { binary: string; args: string[] },
    appBinary?: string,
  ): Promise<DesktopApp> {
    const binary = browser?.binary ?? appBinary ?? process.env.TOLVEK_BINARY;
    if (!binary) throw new Error('TOLVEK_BINARY names the app to test');
    const home = mkdtempSync(join(tmpdir(), 'tolvek-e2e-'));
    const env: NodeJS.ProcessEnv = {
      ...process.env,
      HOME: home,
      XDG_DATA_HOME: join(home, 'data'),
      XDG_CONFIG_HOME: join(home, 'config'),
      XDG_CACHE_HOME: join(home, 'cache'),
      // A runtime folder of its own: the app allows one running copy per runtime folder.
      XDG_RUNTIME_DIR: runtimeDir(home),
      TOLVEK_WEBDRIVER: '1',
      ...extraEnv,
    };
    return DesktopApp.launch(binary, home, env, sessionTimeoutMs, browser);
  }

  private static async launch(
    binary: string,
    home: string,
    env: NodeJS.ProcessEnv,
    sessionTimeoutMs: number,
    browser?: { binary: string; args: string[] },
  ): Promise<DesktopApp> {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      env,
      stdio: ['ignore', 'inherit', 'inherit'],
      // Its own process group, so that stopping it also stops the app it launched.
      detached: true,
    });
    const client = new WebDriverClient(`http://127.0.0.1:${port}`);
    try {
      await waitFor('WebKitWebDriver', async () => ((await client.ready()) ? true : undefined));
      const session = await Session.create(
        client,
        { 'webkitgtk:browserOptions': { binary, args: browser?.args ?? [] } },
        scaled(sessionTimeoutMs),
      );
      const app = new DesktopApp(session, driver, home, binary, env);
      if (browser) return app;
      await waitFor('the page bridge', async () =>
        (await session.execute<boolean>(
          'return document.readyState === "complete" && !!window.__TOLVEK__',
        ))
          ? true
          : undefined,
      );
      return app;
    } catch (error) {
      await stopGroup(driver);
      rmSync(home, { recursive: true, force: true });
      throw error;
    }
  }

  /** The app's own process (WebKitWebDriver launched it), or undefined when it is gone. */
  appPid(): number | undefined {
    const binary = realpathSync(this.binary);
    for (const entry of readdirSync('/proc')) {
      if (!/^\d+$/.test(entry)) continue;
      try {
        const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
        // The parent's pid is the second field after the parenthesised command name.
        const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
        if (parent === this.driver.pid && readlinkSync(`/proc/${entry}/exe`) === binary)
          return Number(entry);
      } catch {
        // The process left while we looked.
      }
    }
    return undefined;
  }

  /** Starts the app again in the same home (after it quit or was killed); this object is done with. */
  async restart(sessionTimeoutMs = 30_000): Promise<DesktopApp> {
    await this.session.delete().catch(() => undefined);
    await stopGroup(this.driver);
    return DesktopApp.launch(this.binary, this.home, this.env, sessionTimeoutMs);
  }

  get driverPid(): number {
    return this.driver.pid ?? -1;
  }

  // Calls a command from inside the page, as the interface would. The result
  // crosses as JSON text so that object keys keep the order the host sent.
  async invoke(command: string, args: Record<string, unknown> = {}): Promise<InvokeOutcome> {
    const text = await this.session.executeAsync<string>(
      `const [command, args, done] = arguments;
       window.__TOLVEK__.invoke(command, args).then(
         (value) => done(JSON.stringify({ ok: true, value })),
         (error) => done(JSON.stringify({ ok: false, error: String(error) })));`,
      command,
      args,
    );
    return JSON.parse(text) as InvokeOutcome;
  }

  async stop(): Promise<void> {
    await this.session.delete().catch(() => undefined);
    await stopGroup(this.driver);
    rmSync(this.home, { recursive: true, force: true });
  }
}
