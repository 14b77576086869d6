// A private PulseAudio server for one test: a sine-tone microphone and a silent output,
// with everything it keeps in a folder of its own. Apps reach it through PULSE_SERVER.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { waitFor } from '../desktop-app.ts';

function accepts(socketPath: string): Promise<boolean> {
  return new Promise((resolve) => {
    const socket = connect(socketPath, () => {
      socket.end();
      resolve(true);
    });
    socket.on('error', () => resolve(false));
  });
}

export class PulseServer {
  readonly address: string;
  private readonly folder: string;
  private readonly child: ChildProcess;

  private constructor(folder: string, child: ChildProcess) {
    this.folder = folder;
    this.child = child;
    this.address = `unix:${join(folder, 'native')}`;
  }

  static async start(): Promise<PulseServer> {
    const folder = mkdtempSync(join(tmpdir(), 'tolvek-pulse-'));
    const socket = join(folder, 'native');
    const child = spawn(
      'pulseaudio',
      [
        '-n',
        '--daemonize=no',
        '--exit-idle-time=-1',
        '--use-pid-file=no',
        '--disable-shm=yes',
        '-L',
        `module-native-protocol-unix socket=${socket} auth-anonymous=1`,
        '-L',
        'module-sine-source source_name=tolvek_mic rate=48000 frequency=440',
        '-L',
        'module-null-sink sink_name=tolvek_out',
        '-L',
        'module-always-sink',
      ],
      {
        env: {
          PATH: process.env.PATH,
          HOME: folder,
          XDG_CONFIG_HOME: join(folder, 'config'),
          XDG_RUNTIME_DIR: join(folder, 'runtime'),
          PULSE_RUNTIME_PATH: join(folder, 'runtime'),
        },
        stdio: 'ignore',
      },
    );
    const server = new PulseServer(folder, child);
    try {
      await waitFor(
        'the PulseAudio server',
        async () => ((await accepts(socket)) ? true : undefined),
        15_000,
      );
    } catch (cause) {
      await server.stop();
      throw cause;
    }
    return server;
  }

  async stop(): Promise<void> {
    if (this.child.exitCode === null) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill('SIGTERM');
      await exited;
    }
    rmSync(this.folder, { recursive: true, force: true });
  }
}
