// Serves a built interface the way a web host would: files as they are, every other
// path answered with index.html so the browser's path routes load.
import { createReadStream, existsSync, readFileSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize } from 'node:path';

const types: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.webp': 'image/webp',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain',
};

export interface StaticServerOptions {
  /** 0 (default) picks a free port. */
  port?: number;
  /** "::" listens on every local address, IPv4 and IPv6 ("localhost" may be either). */
  host?: string;
  /** A classic script every page runs before its modules (served from the same origin, so CSP allows it). */
  setupScript?: string;
}

const SETUP_PATH = '/__e2e/setup.js';

export function serveStatic(
  root: string,
  options: StaticServerOptions = {},
): Promise<{ origin: string; server: Server }> {
  const { port = 0, host = '127.0.0.1', setupScript } = options;
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname));
    if (setupScript !== undefined && path === SETUP_PATH) {
      res.writeHead(200, { 'Content-Type': types['.js'] });
      res.end(setupScript);
      return;
    }
    let file = join(root, path);
    if (!file.startsWith(root) || !existsSync(file) || statSync(file).isDirectory()) {
      file = join(root, 'index.html');
    }
    const type = types[extname(file)] ?? 'application/octet-stream';
    if (setupScript !== undefined && extname(file) === '.html') {
      const page = readFileSync(file, 'utf8').replace(
        '<head>',
        `<head><script src="${SETUP_PATH}"></script>`,
      );
      res.writeHead(200, { 'Content-Type': type });
      res.end(page);
      return;
    }
    res.writeHead(200, { 'Content-Type': type });
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address() as AddressInfo;
      const name = host === '::' ? 'localhost' : host;
      resolve({ origin: `http://${name}:${address.port}`, server });
    });
  });
}
