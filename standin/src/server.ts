// The stand-in server: request log, CORS, injected faults, bearer check, then the route.
import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { fileURLToPath } from 'node:url';
import { registerControl } from './control.ts';
import { FaultTable, type FaultSpec } from './faults.ts';
import { IdentityStore } from './identity.ts';
import { error, json, readBody, type StandinRequest } from './http.ts';
import { describeBody, RequestLog } from './request-log.ts';
import { Router } from './router.ts';
import { registerRoutes } from './routes/index.ts';
import { attachSpeechService } from './speech.ts';
import { restoreState, saveState } from './persistence.ts';
import { loadFixtures, newStorageSecret, type StandinState } from './state.ts';
import { bearerToken, TokenRegistry } from './tokens.ts';

export const defaultFixturesDir = fileURLToPath(new URL('../fixtures', import.meta.url));

export interface Standin {
  server: Server;
  state: StandinState;
  router: Router;
  /** Listens on host:port (0 picks a free port) and gives the origin, e.g. "http://127.0.0.1:41234". */
  listen(port: number, host?: string): Promise<string>;
  close(): Promise<void>;
}

export interface StandinOptions {
  /** Keeps the state in this folder across runs; without it every run starts from the fixtures. */
  dataDir?: string;
  /** Hears uploads and speech through pocketsphinx instead of giving the scripted answers. */
  processAudio?: boolean;
  /** Prints the e-mail sign-in codes it "sends" on the console. */
  printSignInCodes?: boolean;
}

// Saves wait for a quiet moment, so a burst of requests writes once.
const SAVE_DELAY_MS = 250;

export function createStandin(fixturesDir = defaultFixturesDir, options: StandinOptions = {}): Standin {
  const state: StandinState = {
    fixtures: loadFixtures(fixturesDir),
    tokens: new TokenRegistry(),
    identity: new IdentityStore(),
    faults: new FaultTable(),
    log: new RequestLog(),
    objects: new Map(),
    storageSecret: newStorageSecret(),
    origin: '',
    processing: options.processAudio ? 'audio' : 'scripted',
    changed: () => undefined,
    printSignInCodes: options.printSignInCodes ?? false,
  };
  const reset = () => {
    state.fixtures = loadFixtures(fixturesDir);
    state.tokens.revoke();
    state.identity.clear();
    state.faults.clear();
    state.log.clear();
    state.objects.clear();
    state.processing = options.processAudio ? 'audio' : 'scripted';
  };
  const { dataDir } = options;
  // On standard error: the first line on standard output belongs to the harness.
  if (dataDir && restoreState(dataDir, state)) console.error(`[standin] state restored from ${dataDir}`);
  let saveTimer: NodeJS.Timeout | undefined;
  const save = () => {
    clearTimeout(saveTimer);
    saveTimer = undefined;
    if (!dataDir) return;
    try {
      saveState(dataDir, state);
    } catch (cause) {
      console.error(`[standin] cannot save the state to ${dataDir}:`, cause);
    }
  };
  const saveSoon = () => {
    if (dataDir && !saveTimer) saveTimer = setTimeout(save, SAVE_DELAY_MS);
  };

  state.changed = saveSoon;

  const router = new Router();
  registerControl(router, reset);
  registerRoutes(router);

  const server = createServer((req, res) => {
    // Any answered request may have changed something (a refreshed token, a new account).
    res.once('finish', saveSoon);
    handle(router, state, req, res).catch((cause: unknown) => {
      console.error('[standin] handler failed:', cause);
      if (!res.headersSent) error(res, 500, 'Internal stand-in error');
      else res.destroy();
    });
  });

  const closeSpeech = attachSpeechService(server, router, () => state.processing === 'audio');

  return {
    server,
    state,
    router,
    listen: (port, host = '127.0.0.1') =>
      new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
          const address = server.address() as AddressInfo;
          state.origin = `http://${host}:${address.port}`;
          resolve(state.origin);
        });
      }),
    close: () =>
      new Promise((resolve) => {
        if (saveTimer) save();
        state.faults.clear();
        closeSpeech();
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

function allowCors(req: IncomingMessage, res: ServerResponse): void {
  res.setHeader('Access-Control-Allow-Origin', req.headers.origin ?? '*');
  res.setHeader('Vary', 'Origin');
  res.setHeader('Access-Control-Allow-Methods', 'GET, POST, PUT, PATCH, DELETE, OPTIONS');
  res.setHeader('Access-Control-Allow-Headers', req.headers['access-control-request-headers'] ?? '*');
  res.setHeader('Access-Control-Expose-Headers', '*');
  res.setHeader('Access-Control-Max-Age', '600');
}

async function handle(router: Router, state: StandinState, raw: IncomingMessage, res: ServerResponse): Promise<void> {
  const url = new URL(raw.url ?? '/', 'http://standin.invalid');
  const method = (raw.method ?? 'GET').toUpperCase();
  const body = await readBody(raw);
  const req: StandinRequest = {
    method,
    path: url.pathname,
    query: url.searchParams,
    headers: raw.headers,
    body,
    params: {},
  };
  const control = url.pathname.startsWith('/__control/');

  if (!control) {
    const logged = state.log.record({
      method,
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      headers: Object.fromEntries(Object.entries(raw.headers).map(([name, value]) => [name, String(value)])),
      ...describeBody(body, raw.headers['content-type']),
    });
    res.once('finish', () => {
      logged.status = res.statusCode;
    });
  }

  allowCors(raw, res);
  const preflight = method === 'OPTIONS' && raw.headers['access-control-request-method'] !== undefined;
  if (preflight) {
    res.writeHead(204);
    res.end();
    return;
  }

  if (!control) {
    const fault = state.faults.take(method, url.pathname);
    if (fault && (await applyFault(state, fault, raw, res))) return;
  }

  const { route, params, methodMismatch } = router.match(method, url.pathname);
  if (!route) return error(res, methodMismatch ? 405 : 404, methodMismatch ? 'Method not allowed' : 'Not found');
  req.params = params;
  if (route.auth) {
    const uid = state.tokens.verify(bearerToken(raw.headers.authorization) ?? '');
    if (!uid) return json(res, 401, { error: 'Unauthorized' });
    req.uid = uid;
  }
  await route.handler({ req, res, state });
}

/** Applies a fault; true when it answered (or dropped) the request itself. */
async function applyFault(
  state: StandinState,
  fault: FaultSpec,
  req: IncomingMessage,
  res: ServerResponse,
): Promise<boolean> {
  if (fault.delayMs) await new Promise((resolve) => setTimeout(resolve, fault.delayMs));
  if (fault.drop) {
    req.socket.destroy();
    return true;
  }
  if (fault.hold) {
    const gaveUp = await new Promise<boolean>((resolve) => {
      const forget = state.faults.holdStalled(() => resolve(false));
      res.on('close', () => {
        forget();
        resolve(true);
      });
    });
    if (gaveUp) return true;
  }
  if (fault.stall) {
    await new Promise<void>((resolve) => {
      const forget = state.faults.holdStalled(() => resolve());
      res.on('close', () => {
        forget();
        resolve();
      });
    });
    req.socket.destroy();
    return true;
  }
  if (fault.status !== undefined) {
    for (const [name, value] of Object.entries(fault.headers ?? {})) res.setHeader(name, value);
    if (typeof fault.body === 'string') {
      res.writeHead(fault.status, { 'Content-Type': 'text/plain' });
      res.end(fault.body);
    } else {
      json(res, fault.status, fault.body ?? { error: `Injected fault ${fault.status}` });
    }
    return true;
  }
  return false;
}
