// Debian's Chromium on the test display with a private profile, the Meet
// host resolved to a local HTTPS page, and its DevTools port to close tabs
// as a user would.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer, type Server } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { freePort } from '../../free-port.ts';
import { waitFor } from '../desktop-app.ts';

interface DevToolsTarget {
  id: string;
  type: string;
  url: string;
}

function selfSignedCertificate(dir: string, host: string): { key: Buffer; cert: Buffer } {
  const key = join(dir, 'key.pem');
  const cert = join(dir, 'cert.pem');
  execFileSync(
    'openssl',
    [
      'req',
      '-x509',
      '-newkey',
      'rsa:2048',
      '-nodes',
      '-days',
      '1',
      '-subj',
      `/CN=${host}`,
      '-keyout',
      key,
      '-out',
      cert,
    ],
    { stdio: 'ignore' },
  );
  return { key: readFileSync(key), cert: readFileSync(cert) };
}

export class ChromiumBrowser {
  readonly profile: string;
  private readonly dir: string;
  private readonly child: ChildProcess;
  private readonly server: Server;
  private readonly devtools: string;
  private readonly args: string[];
  private readonly env: NodeJS.ProcessEnv;

  private constructor(
    dir: string,
    child: ChildProcess,
    server: Server,
    devtoolsPort: number,
    args: string[],
    env: NodeJS.ProcessEnv,
  ) {
    this.dir = dir;
    this.profile = join(dir, 'profile');
    this.child = child;
    this.server = server;
    this.devtools = `http://127.0.0.1:${devtoolsPort}`;
    this.args = args;
    this.env = env;
  }

  /**
   * Opens `url` (on a host that resolves to the local page) in a fresh browser;
   * `extraArgs` go on its command line (`--profile-directory=Work`).
   */
  static async open(
    url: string,
    mappedHost: string,
    env: NodeJS.ProcessEnv = process.env,
    extraArgs: string[] = [],
  ): Promise<ChromiumBrowser> {
    const dir = mkdtempSync(join(tmpdir(), 'tolvek-chromium-'));
    const server = createServer(selfSignedCertificate(dir, mappedHost), (_request, response) => {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end('<!doctype html><title>Meet - Weekly sync</title><h1>Weekly sync</h1>');
    });
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
    const address = server.address();
    const pagePort = typeof address === 'object' && address ? address.port : 0;
    const devtoolsPort = await freePort();
    const args = [
      `--user-data-dir=${join(dir, 'profile')}`,
      `--host-resolver-rules=MAP ${mappedHost}:443 127.0.0.1:${pagePort}`,
      '--ignore-certificate-errors',
      `--remote-debugging-port=${devtoolsPort}`,
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-gpu',
      // The tests run as root in a container: Chromium's sandbox needs neither.
      '--no-sandbox',
    ];
    const child = spawn('chromium', [...args, ...extraArgs, url], {
      env,
      stdio: 'ignore',
      detached: true,
    });
    const browser = new ChromiumBrowser(dir, child, server, devtoolsPort, args, env);
    await waitFor('the page in Chromium', async () =>
      (await browser.pages()).some((page) => page.url === url) ? true : undefined,
    );
    return browser;
  }

  async pages(): Promise<DevToolsTarget[]> {
    const response = await fetch(`${this.devtools}/json/list`);
    const targets = (await response.json()) as DevToolsTarget[];
    return targets.filter((target) => target.type === 'page');
  }

  /** Whether the session files of its first profile (which meeting detection reads) hold `url`. */
  sessionRecords(url: string): boolean {
    const sessions = join(this.profile, 'Default', 'Sessions');
    if (!existsSync(sessions)) return false;
    return readdirSync(sessions).some((name) => readFileSync(join(sessions, name)).includes(url));
  }

  /** Opens a second tab (so that closing the first leaves the window open). */
  async openTab(url: string): Promise<void> {
    await fetch(`${this.devtools}/json/new?${encodeURIComponent(url)}`, { method: 'PUT' });
  }

  /**
   * Opens `url` in a window of another profile of the running browser, as a user
   * does from its profile menu: a second launch hands it to the first and leaves.
   */
  async openInProfile(profileDirectory: string, url: string): Promise<void> {
    const launch = spawn(
      'chromium',
      [...this.args, `--profile-directory=${profileDirectory}`, url],
      {
        env: this.env,
        stdio: 'ignore',
      },
    );
    await new Promise((resolve) => launch.once('exit', resolve));
    await waitFor(`${url} in Chromium`, async () =>
      (await this.pages()).some((page) => page.url === url) ? true : undefined,
    );
  }

  /** Runs `script` in the tab that shows `url`, as the page itself would. */
  async runInTab(url: string, script: string): Promise<void> {
    const browser = await chromium.connectOverCDP(this.devtools);
    try {
      const page = browser
        .contexts()
        .flatMap((context) => context.pages())
        .find((candidate) => candidate.url() === url);
      if (!page) throw new Error(`no tab shows ${url}`);
      await page.evaluate(script);
    } finally {
      await browser.close();
    }
  }

  async closeTab(url: string): Promise<void> {
    const page = (await this.pages()).find((target) => target.url === url);
    if (!page) throw new Error(`no tab shows ${url}`);
    await fetch(`${this.devtools}/json/close/${page.id}`);
  }

  async close(): Promise<void> {
    if (this.child.pid !== undefined && this.child.exitCode === null) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      try {
        process.kill(-this.child.pid, 'SIGTERM');
        await exited;
      } catch {
        // Already gone.
      }
    }
    await new Promise<void>((resolve) => this.server.close(() => resolve()));
    rmSync(this.dir, { recursive: true, force: true });
  }
}
