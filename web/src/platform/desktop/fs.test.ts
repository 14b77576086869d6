import { afterEach, describe, expect, it } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../fake-host';

afterEach(() => installHost(undefined));

async function load(answer: (cmd: string, args?: Record<string, unknown>) => unknown) {
  const host: FakeHost = createFakeHost();
  host.invoke.mockImplementation((cmd, args) => Promise.resolve(answer(cmd, args)));
  installHost(host);
  return { host, fs: await import('./fs'), path: await import('./path') };
}

describe('fs', () => {
  it('sends bytes and receives them as Base64, with only the options given', async () => {
    const { host, fs } = await load((cmd) => (cmd === 'plugin:fs|read_file' ? 'AAH/' : null));
    await fs.writeFile('rec/a.wav', new Uint8Array([0, 1, 255]), { baseDir: 'AppData' });
    expect(await fs.readFile('/data/a.wav')).toEqual(new Uint8Array([0, 1, 255]));
    expect(host.invoke.mock.calls).toEqual([
      ['plugin:fs|write_file', { path: 'rec/a.wav', data: 'AAH/', baseDir: 'AppData' }],
      ['plugin:fs|read_file', { path: '/data/a.wav' }],
    ]);
  });

  it('rejects with the host text as a HostError', async () => {
    const host = createFakeHost();
    host.invoke.mockRejectedValue('forbidden path: /etc/passwd');
    installHost(host);
    const fs = await import('./fs');
    const { HostError } = await import('../host');
    const error: unknown = await fs.readTextFile('/etc/passwd').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(HostError);
    expect(error).toMatchObject({
      message: 'forbidden path: /etc/passwd',
      command: 'plugin:fs|read_text_file',
    });
  });

  it('reads lines as asked and closes a reader that stops early', async () => {
    const lines = ['one', 'two', null];
    const { host, fs } = await load((cmd) => {
      if (cmd === 'plugin:fs|read_text_file_lines') return 7;
      if (cmd === 'plugin:fs|read_text_file_lines_next') return lines.shift();
      return null;
    });
    const all: string[] = [];
    for await (const line of fs.readTextFileLines('/t/a.txt')) all.push(line);
    expect(all).toEqual(['one', 'two']);
    expect(host.invoke).not.toHaveBeenCalledWith('plugin:resources|close', { rid: 7 });

    lines.push('again', 'more');
    for await (const line of fs.readTextFileLines('/t/a.txt')) {
      expect(line).toBe('again');
      break;
    }
    expect(host.invoke).toHaveBeenLastCalledWith('plugin:resources|close', { rid: 7 });
  });

  it('keeps an open file by its resource id', async () => {
    const { host, fs } = await load((cmd) => {
      if (cmd === 'plugin:fs|create') return 3;
      if (cmd === 'plugin:fs|write') return 2;
      if (cmd === 'plugin:fs|read') return { data: 'aGk=', nread: 2 };
      return null;
    });
    const file = await fs.create('/t/x.bin');
    expect(await file.write(new Uint8Array([104, 105]))).toBe(2);
    expect(new TextDecoder().decode(await file.read(10))).toBe('hi');
    await file.close();
    expect(host.invoke.mock.calls.slice(1)).toEqual([
      ['plugin:fs|write', { rid: 3, data: 'aGk=' }],
      ['plugin:fs|read', { rid: 3, len: 10 }],
      ['plugin:resources|close', { rid: 3 }],
    ]);
  });

  it('names the folders as the host does', async () => {
    const { host, path } = await load(() => '/home/ann/Downloads/x.zip');
    expect(await path.resolveDirectory(path.BaseDirectory.Download, 'x.zip')).toBe(
      '/home/ann/Downloads/x.zip',
    );
    await path.appDataDir();
    expect(host.invoke.mock.calls).toEqual([
      ['plugin:path|resolve_directory', { directory: 'Download', path: 'x.zip' }],
      ['plugin:path|resolve_directory', { directory: 'AppData' }],
    ]);
  });
});
