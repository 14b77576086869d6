// Starts the stand-in: `tsx src/main.ts [--port N] [--host H] [--fixtures DIR] [--exit-with-stdin]`.
// Port 0 picks a free port. The first line on standard output is
// "Stand-in listening on <origin>", which the test harness waits for.
import { parseArgs } from 'node:util';
import { createStandin, defaultFixturesDir } from './server.ts';

const { values } = parseArgs({
  options: {
    port: { type: 'string', default: process.env['TOLVEK_STANDIN_PORT'] ?? '8787' },
    host: { type: 'string', default: '127.0.0.1' },
    fixtures: { type: 'string', default: defaultFixturesDir },
    // A harness that dies without stopping us closes our standard input: leave with it.
    'exit-with-stdin': { type: 'boolean', default: false },
  },
});

const standin = createStandin(values.fixtures);
const port = Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`[standin] invalid port: ${values.port}`);
  process.exit(2);
}

try {
  const origin = await standin.listen(port, values.host);
  console.log(`Stand-in listening on ${origin}`);
} catch (cause) {
  console.error(`[standin] cannot listen on ${values.host}:${port}: ${(cause as Error).message}`);
  process.exit(1);
}

const stop = () => void standin.close().then(() => process.exit(0));
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
if (values['exit-with-stdin']) {
  process.stdin.on('end', stop);
  process.stdin.on('close', stop);
  process.stdin.resume();
}
