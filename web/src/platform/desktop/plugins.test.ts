import { afterEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../fake-host';

afterEach(() => installHost(undefined));

describe('desktop plugins', () => {
  it('call the host with the commands and keys it reads', async () => {
    const host = createFakeHost('overlay');
    installHost(host);
    const [opener, shell, dialog, clipboard, process, app, window] = await Promise.all([
      import('./opener'),
      import('./shell'),
      import('./dialog'),
      import('./clipboard'),
      import('./process'),
      import('./app-info'),
      import('./window'),
    ]);
    await opener.openUrlWithSystem('https://example.com/help');
    await opener.revealItemInDir('/home/ann/Desktop/a.pdf');
    await shell.open('mailto:support@example.com');
    await dialog.save({ defaultPath: 'recording-export.zip', title: undefined });
    await dialog.ask('Delete?', { kind: 'warning', yesLabel: 'Delete' });
    await clipboard.writeText('123456');
    await process.restartApp();
    await app.getAppVersion();
    const current = window.getCurrentWindow();
    await current.toggleMaximize();
    await current.setFullscreen(true);
    expect(host.invoke.mock.calls).toEqual([
      ['plugin:opener|open_url', { url: 'https://example.com/help' }],
      ['plugin:opener|reveal_item_in_dir', { path: '/home/ann/Desktop/a.pdf' }],
      ['plugin:shell|open', { path: 'mailto:support@example.com' }],
      ['plugin:path|resolve_directory', { directory: expect.anything() as unknown }],
      ['plugin:dialog|save', { defaultPath: 'recording-export.zip' }],
      ['plugin:dialog|ask', { message: 'Delete?', kind: 'warning', yesLabel: 'Delete' }],
      ['plugin:clipboard|write_text', { text: '123456' }],
      ['plugin:process|restart', {}],
      ['plugin:app|version', {}],
      ['plugin:window|internal_toggle_maximize', { label: 'overlay' }],
      ['plugin:window|set_fullscreen', { label: 'overlay', value: true }],
    ]);
  });

  it.each([
    ['a bare name goes to the Downloads folder', 'notes.zip', '/home/ann/Downloads/notes.zip'],
    ['a path of its own stays', '/home/ann/Music/a.m4a', '/home/ann/Music/a.m4a'],
    ['without a Downloads folder the name stays', 'notes.zip', 'notes.zip', false],
  ])(
    'offers a save in the Downloads folder: %s',
    async (_, suggested, offered, hasDownloads = true) => {
      const host = createFakeHost();
      host.invoke.mockImplementation((command) => {
        if (command !== 'plugin:path|resolve_directory') return Promise.resolve('/picked.zip');
        return hasDownloads
          ? Promise.resolve('/home/ann/Downloads/')
          : Promise.reject(new Error('none'));
      });
      installHost(host);
      const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
      const { save } = await import('./dialog');
      await expect(save({ title: 'Export notes', defaultPath: suggested })).resolves.toBe(
        '/picked.zip',
      );
      expect(host.invoke).toHaveBeenLastCalledWith('plugin:dialog|save', {
        title: 'Export notes',
        defaultPath: offered,
      });
      warn.mockRestore();
    },
  );

  it('turns the window events into drag, drop and focus reports', async () => {
    const host = createFakeHost();
    installHost(host);
    const { getCurrentWindow } = await import('./window');
    const drags = vi.fn();
    const focus = vi.fn();
    const stopDrags = await getCurrentWindow().onDragDropEvent(drags);
    await getCurrentWindow().onFocusChanged(focus);

    await host.emit('window://drag-enter', { position: { x: 1, y: 2 } });
    await host.emit('window://drag-drop', { paths: ['/home/ann/a.wav'], position: { x: 3, y: 4 } });
    await host.emit('window://blur');
    await stopDrags();
    await host.emit('window://drag-leave');

    expect(drags.mock.calls).toEqual([
      [{ type: 'enter', position: { x: 1, y: 2 } }],
      [{ type: 'drop', paths: ['/home/ann/a.wav'], position: { x: 3, y: 4 } }],
    ]);
    expect(focus.mock.calls).toEqual([[false]]);
  });
});
