import { beforeEach, describe, expect, it } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';

interface Entry {
  name: string;
  isDirectory?: boolean;
  isSymlink?: boolean;
}

// A fake drive: folders by path with their entries, sizes of files by path.
const tree: Record<string, Entry[]> = {
  '/media/ada/TOLVEK': [
    { name: '.Trashes', isDirectory: true },
    { name: 'Record', isDirectory: true },
  ],
  '/media/ada/TOLVEK/Record': [
    { name: 'REC20240301090000.wav' },
    { name: '.hidden.wav' },
    { name: 'outside', isDirectory: true, isSymlink: true },
    { name: 'linked.wav', isSymlink: true },
    { name: '2024', isDirectory: true },
  ],
  '/media/ada/TOLVEK/Record/2024': [{ name: '.DS_Store' }, { name: 'REC20240315143005.mp3' }],
};
const sizes: Record<string, number> = {
  '/media/ada/TOLVEK/Record/REC20240301090000.wav': 160_000,
};

let host: FakeHost;
beforeEach(() => {
  host = createFakeHost();
  host.invoke.mockImplementation((command, args) => {
    const path = (args as { path?: string } | undefined)?.path ?? '';
    if (command === 'plugin:fs|read_dir') {
      const entries = tree[path];
      if (!entries) return Promise.reject(new Error(`forbidden path: ${path}`));
      return Promise.resolve(
        entries.map(({ name, isDirectory = false, isSymlink = false }) => ({
          name,
          isDirectory,
          isSymlink,
          isFile: !isDirectory && !isSymlink,
        })),
      );
    }
    if (command === 'plugin:fs|stat') {
      const size = sizes[path];
      return size === undefined
        ? Promise.reject(new Error('no such file'))
        : Promise.resolve({ size });
    }
    return Promise.resolve(null);
  });
  installHost(host);
});

const load = () => import('./desktop-file-system');

describe('DesktopFileSystemAdapter.listFiles', () => {
  it('walks RECORD in any letter case, skipping hidden entries and links', async () => {
    const { DesktopFileSystemAdapter } = await load();
    const files = await new DesktopFileSystemAdapter().listFiles('/media/ada/TOLVEK/');
    expect(files).toEqual([
      {
        fullPath: '/media/ada/TOLVEK/Record/REC20240301090000.wav',
        devicePath: 'REC20240301090000.wav',
        folder: 'REC20240301090000.wav',
        filename: 'REC20240301090000.wav',
        size: 160_000,
      },
      {
        fullPath: '/media/ada/TOLVEK/Record/2024/REC20240315143005.mp3',
        devicePath: '2024/REC20240315143005.mp3',
        folder: '2024',
        filename: 'REC20240315143005.mp3',
        size: 0,
      },
    ]);
  });

  it('scans a root that already is the RECORD folder directly', async () => {
    const { DesktopFileSystemAdapter } = await load();
    const files = await new DesktopFileSystemAdapter().listFiles('/media/ada/TOLVEK/Record/');
    expect(files.map((f) => f.devicePath)).toEqual([
      'REC20240301090000.wav',
      '2024/REC20240315143005.mp3',
    ]);
  });

  it.each([
    ['', 'Invalid drive path'],
    ['/media/ada/GONE', 'Unable to read the Tolvek drive contents.'],
    ['/media/ada/TOLVEK/Record/2024', 'RECORD folder not found on the Tolvek drive.'],
  ])('fails for %j with %s', async (root, message) => {
    const { DesktopFileSystemAdapter } = await load();
    await expect(new DesktopFileSystemAdapter().listFiles(root)).rejects.toThrow(message);
  });

  it('finds no RECORD behind a link named RECORD', async () => {
    tree['/media/ada/LINKED'] = [{ name: 'RECORD', isDirectory: true, isSymlink: true }];
    const { DesktopFileSystemAdapter } = await load();
    await expect(new DesktopFileSystemAdapter().listFiles('/media/ada/LINKED')).rejects.toThrow(
      'RECORD folder not found on the Tolvek drive.',
    );
  });
});

describe('DesktopFileSystemAdapter.getDriveRoots', () => {
  it.each([
    [() => Promise.resolve(['/media/ada/TOLVEK']), ['/media/ada/TOLVEK']],
    [() => Promise.resolve(null), []],
    [() => Promise.reject(new Error('boom')), []],
  ])('answers the host list, else nothing', async (reply, roots) => {
    host.invoke.mockImplementation(reply);
    const { DesktopFileSystemAdapter } = await load();
    expect(await new DesktopFileSystemAdapter().getDriveRoots()).toEqual(roots);
  });
});
