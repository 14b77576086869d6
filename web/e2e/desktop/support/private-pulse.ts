// A private PulseAudio daemon for desktop tests: its own socket in a temporary folder, a
// silent sink as the default output and a steady tone as the default microphone, so
// the app records known tones without touching the machine's own sound.
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { waitFor } from '../desktop-app.ts';

const run = promisify(execFile);

export interface PrivatePulse {
  /** For PULSE_SERVER. */
  address: string;
  /** Plays a tone into the default output until the daemon stops. */
  playTone(frequency: number): Promise<void>;
  /** Unplugs the microphone: its source goes away, and no other microphone is left. */
  unplugMicrophone(): Promise<void>;
  /** Plugs in a microphone `description` that hears a steady tone; it becomes the default. */
  plugMicrophone(description: string, frequency: number): Promise<void>;
  /** Ends the daemon as a crash would. */
  kill(): Promise<void>;
  /** After a kill: the same daemon again on the same address, its tones playing again. */
  restart(): Promise<void>;
  stop(): Promise<void>;
}

export async function startPrivatePulse(microphoneFrequency: number): Promise<PrivatePulse> {
  const folder = mkdtempSync(join(tmpdir(), 'tolvek-e2e-pulse-'));
  const runtime = join(folder, 'runtime');
  mkdirSync(runtime, { mode: 0o700 });
  const socket = join(folder, 'native');
  const address = `unix:${socket}`;
  const env = {
    PATH: process.env['PATH'] ?? '/usr/bin:/bin',
    HOME: folder,
    XDG_CONFIG_HOME: join(folder, 'config'),
    XDG_RUNTIME_DIR: runtime,
    PULSE_RUNTIME_PATH: runtime,
  };
  const launch = (): ChildProcess =>
    spawn(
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
        'module-null-sink sink_name=speakers rate=48000 channels=2 sink_properties=device.description=Speakers',
        // The microphone is a tone played into a sink of its own, recorded through that sink's
        // monitor. The sound server's sine source would be simpler, but it posts two-second
        // blocks ahead of the clock, which no real microphone can do: a recording would hold
        // up to two seconds more than was recorded.
        '-L',
        'module-null-sink sink_name=tone_feed rate=48000 channels=1',
        '-L',
        `module-sine sink=tone_feed frequency=${microphoneFrequency}`,
        '-L',
        'module-remap-source source_name=tone_mic master=tone_feed.monitor source_properties=device.description=Microphone',
        // A null sink nobody listens to closely renders two seconds ahead, and its monitor then
        // hands a new listener nothing until the clock catches up. A close listener on each
        // monitor keeps both sinks at the clock, so the app hears them as it would real devices.
        '-L',
        'module-null-sink sink_name=drain',
        '-L',
        'module-loopback source=tone_feed.monitor sink=drain latency_msec=10',
        '-L',
        'module-loopback source=speakers.monitor sink=drain latency_msec=10',
        // Should a test unload the outputs, a stand-in output takes their place at once, as
        // on a desktop session: the app always has a default output to follow.
        '-L',
        'module-always-sink',
      ],
      { env, stdio: 'ignore' },
    );
  let daemon = launch();
  const tones: number[] = [];
  const pactl = (...args: string[]) =>
    run('pactl', args, { env: { ...env, PULSE_SERVER: address } });
  const stop = async () => {
    if (daemon.exitCode === null && daemon.signalCode === null) {
      const exited = new Promise((resolve) => daemon.once('exit', resolve));
      daemon.kill('SIGTERM');
      await exited;
    }
    rmSync(folder, { recursive: true, force: true });
  };
  const playTone = async (frequency: number) => {
    await pactl('load-module', 'module-sine', 'sink=speakers', `frequency=${frequency}`);
  };
  let plugged = 0;
  // As the first microphone: a tone into a sink of its own, heard through a source on its
  // monitor, kept at the clock by a close listener.
  const plugMicrophone = async (description: string, frequency: number) => {
    plugged += 1;
    const feed = `plugged_feed_${plugged}`;
    await pactl('load-module', 'module-null-sink', `sink_name=${feed}`, 'rate=48000', 'channels=1');
    await pactl('load-module', 'module-sine', `sink=${feed}`, `frequency=${frequency}`);
    await pactl(
      'load-module',
      'module-loopback',
      `source=${feed}.monitor`,
      'sink=drain',
      'latency_msec=10',
    );
    await pactl(
      'load-module',
      'module-remap-source',
      `source_name=plugged_mic_${plugged}`,
      `master=${feed}.monitor`,
      `source_properties='device.description="${description}"'`,
    );
  };
  const ready = async () => {
    await waitFor('the private sound server', () =>
      pactl('info').then(
        () => true,
        () => undefined,
      ),
    );
    await pactl('set-default-sink', 'speakers');
    await pactl('set-default-source', 'tone_mic');
    for (const frequency of tones) await playTone(frequency);
  };
  try {
    await ready();
  } catch (cause) {
    await stop();
    throw cause;
  }
  return {
    address,
    async playTone(frequency) {
      tones.push(frequency);
      await playTone(frequency);
    },
    async unplugMicrophone() {
      const { stdout } = await pactl('list', 'short', 'modules');
      const line = stdout.split('\n').find((entry) => entry.includes('source_name=tone_mic '));
      if (!line) throw new Error('no microphone to unplug');
      await pactl('unload-module', line.split('\t')[0]);
    },
    plugMicrophone,
    async kill() {
      const exited = new Promise((resolve) => daemon.once('exit', resolve));
      daemon.kill('SIGKILL');
      await exited;
    },
    async restart() {
      daemon = launch();
      await ready();
    },
    stop,
  };
}
