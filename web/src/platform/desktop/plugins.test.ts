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
      ['plugin:dialog|save', { defaultPath: 'recording-export.zip' }],
      ['plugin:dialog|ask', { message: 'Delete?', kind: 'warning', yesLabel: 'Delete' }],
      ['plugin:clipboard|write_text', { text: '123456' }],
      ['plugin:process|restart', {}],
      ['plugin:app|version', {}],
      ['plugin:window|internal_toggle_maximize', { label: 'overlay' }],
      ['plugin:window|set_fullscreen', { label: 'overlay', value: true }],
    ]);
  });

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
