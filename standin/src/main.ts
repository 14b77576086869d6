// Starts the stand-in: `tsx src/main.ts [--port N] [--host H] [--fixtures DIR] [--data-dir DIR] [--process-audio]
// [--print-codes] [--exit-with-stdin]`.
// With --data-dir the state lives on in that folder from run to run; without it each run
// starts from the fixtures.
// Port 0 picks a free port. The first line on standard output is
// "Stand-in listening on <origin>", which the test harness waits for.
import { parseArgs } from 'node:util';
import { createStandin, defaultFixturesDir, type Standin } from './server.ts';

const { values } = parseArgs({
  options: {
    port: { type: 'string', default: process.env['TOLVEK_STANDIN_PORT'] ?? '8787' },
    host: { type: 'string', default: '127.0.0.1' },
    fixtures: { type: 'string', default: defaultFixturesDir },
    'data-dir': { type: 'string' },
    // Transcribe uploads and speech with pocketsphinx, as `make run` does.
    'process-audio': { type: 'boolean', default: false },
    // Print the e-mail sign-in codes: the stand-in sends no mail.
    'print-codes': { type: 'boolean', default: false },
    // A harness that dies without stopping us closes our standard input: leave with it.
    'exit-with-stdin': { type: 'boolean', default: false },
  },
});

let standin: Standin;
try {
  standin = createStandin(values.fixtures, {
    dataDir: values['data-dir'],
    processAudio: values['process-audio'],
    printSignInCodes: values['print-codes'],
  });
} catch (cause) {
  // Starting empty over a folder we cannot read would lose it at the first save.
  console.error(`[standin] cannot read the saved state in ${values['data-dir']}: ${(cause as Error).message}`);
  process.exit(1);
}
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
