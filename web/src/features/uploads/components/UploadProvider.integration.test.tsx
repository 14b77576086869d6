// Imports on the desktop path: files dropped on the window go through the checks into the
// outbox (real SQLite with the host's schema, copies in a temporary data folder), and the
// worker's events move their pending items along.
import { act, render, screen, waitFor } from '@testing-library/react';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AuthContextValue } from '../../../lib/auth/useAuth';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import type { UploadWorkerListener } from '../worker/upload-worker';

const worker = vi.hoisted(() => ({
  trigger: vi.fn(() => Promise.resolve()),
  listeners: new Set<(event: unknown) => void>(),
}));
vi.mock('../worker/upload-worker', () => ({
  triggerProcessing: worker.trigger,
  subscribeToWorkerEvents: (listener: UploadWorkerListener) => {
    worker.listeners.add(listener as (event: unknown) => void);
    return () => worker.listeners.delete(listener as (event: unknown) => void);
  },
}));
vi.mock('../import/media-duration', () => ({ getMediaDuration: () => Promise.resolve(90_000) }));
const toasts = vi.hoisted(() => ({ info: vi.fn(), error: vi.fn(), success: vi.fn() }));
vi.mock('../../../lib/toast', () => ({
  toastInfo: toasts.info,
  toastError: toasts.error,
  toastSuccess: toasts.success,
}));

let desktop: DesktopTestHost;
// Copies and SQLite take their time on a busy machine.
const SLOW = { timeout: 5_000 };

beforeEach(() => {
  desktop = createDesktopTestHost();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  worker.trigger.mockClear();
  worker.listeners.clear();
  Object.values(toasts).forEach((toast) => toast.mockClear());
  delete window.__tolvek_drop_time__;
});
afterEach(() => desktop.dispose());

async function renderLibrary() {
  const { AuthContext } = await import('../../../lib/auth/useAuth');
  const { UploadProvider } = await import('./UploadProvider');
  const { useUpload } = await import('../hooks/useUpload');
  const { useFileDropImport } = await import('../hooks/useFileDropImport');
  const auth = { user: { uid: 'user-ada' } } as AuthContextValue;
  function Library() {
    useFileDropImport(true);
    return (
      <ul>
        {useUpload().pendingRecordings.map((item) => (
          <li key={item.id} data-status={item.status} data-progress={item.progress}>
            {item.title}
          </li>
        ))}
      </ul>
    );
  }
  const wrap = (children: ReactNode) => (
    <AuthContext.Provider value={auth}>
      <UploadProvider>{children}</UploadProvider>
    </AuthContext.Provider>
  );
  const rendered = render(wrap(<Library />));
  // The drop listeners are in place once the host has been asked for them.
  await waitFor(
    () => expect(desktop.host.listen).toHaveBeenCalledWith('window://drag-drop', expect.anything()),
    SLOW,
  );
  return rendered;
}

const userFile = (name: string, bytes: number) => {
  const path = join(desktop.homeDir, name);
  writeFileSync(path, Buffer.alloc(bytes, 7));
  return path;
};
/** The host reports the drop `times` times in a row, as GTK may. */
const drop = (paths: string[], times = 1) =>
  act(async () => {
    for (let i = 0; i < times; i++)
      void desktop.host.emit('window://drag-drop', { paths, position: { x: 1, y: 1 } });
    await Promise.resolve();
  });

describe('importing on the desktop', () => {
  it('queues dropped files in the outbox once, skipping what cannot be read', async () => {
    await renderLibrary();
    const paths = [
      userFile('standup_2024-05-01.wav', 4_096),
      join(desktop.homeDir, 'gone.mp3'),
      userFile('Interview.M4A', 8_192),
      userFile('design review.mov', 2_048),
    ];
    await drop(paths, 2);

    await waitFor(
      () => expect(toasts.info).toHaveBeenCalledWith('3 file(s) saved - uploading in background'),
      SLOW,
    );
    expect(toasts.error).not.toHaveBeenCalled();
    expect(worker.trigger).toHaveBeenCalledTimes(1);
    const rows = desktop.sql.rows<{ id: string; title: string; local_audio_path: string }>(
      'SELECT id, title, local_audio_path FROM local_recordings ORDER BY title',
    );
    expect(rows.map((row) => row.title)).toEqual([
      'Imported: Design Review',
      'Imported: Interview',
      'Imported: Standup 2024 05 01',
    ]);
    expect(desktop.sql.rows('SELECT id FROM upload_queue')).toHaveLength(3);
    const interview = rows[1]!;
    expect(interview.local_audio_path).toBe(
      join(desktop.dataDir, 'local_recordings', `${interview.id}.m4a`),
    );
    expect(readFileSync(interview.local_audio_path).length).toBe(8_192);
    expect(existsSync(paths[2]!)).toBe(true);
    expect(screen.getAllByRole('listitem').map((item) => item.dataset['progress'])).toEqual([
      '5',
      '5',
      '5',
    ]);
  });

  it('refuses a file that fails its checks and tells the user', async () => {
    await renderLibrary();
    await drop([userFile('notes.txt', 4_096), userFile('tiny.mp3', 100)]);
    await waitFor(
      () =>
        expect(toasts.error).toHaveBeenCalledWith(
          'File format is not allowed',
          expect.objectContaining({
            description: 'Please upload any of the .mp3, .wav, etc. file formats.',
          }),
        ),
      SLOW,
    );
    expect(desktop.sql.rows('SELECT id FROM upload_queue')).toHaveLength(0);

    delete window.__tolvek_drop_time__; // a later drag
    await drop([join(desktop.homeDir, 'missing.wav')]);
    await waitFor(
      () => expect(toasts.error).toHaveBeenCalledWith('Could not read the dropped files'),
      SLOW,
    );
  });

  it('keeps an item uploading while the worker will retry, and marks the final failure', async () => {
    await renderLibrary();
    await drop([userFile('call.mp3', 4_096)]);
    const item = await screen.findByText('Imported: Call', {}, SLOW);
    const { id } = desktop.sql.rows<{ id: string }>('SELECT id FROM local_recordings')[0]!;
    const emit = (event: object) =>
      act(async () => {
        worker.listeners.forEach((listener) => listener({ recordingId: id, ...event }));
        await Promise.resolve();
      });

    await emit({ type: 'failed', data: { error: 'timeout', retryCount: 1, willRetry: true } });
    expect(item.dataset['status']).toBe('uploading');
    await emit({ type: 'failed', data: { error: 'HTTP 403', retryCount: 5, willRetry: false } });
    expect(item.dataset['status']).toBe('error');
    await emit({ type: 'completed' });
    expect(item.dataset).toMatchObject({ status: 'processing', progress: '100' });
  });

  it('keeps an import that ends after its session for its user, and tells nobody', async () => {
    const { unmount } = await renderLibrary();
    let copied = () => {};
    const copying = new Promise<void>((resolve) => (copied = resolve));
    const held = vi.fn();
    const answer = desktop.host.invoke.getMockImplementation()!;
    desktop.host.invoke.mockImplementation(async (cmd, args) => {
      if (cmd === 'plugin:fs|copy_file') {
        held();
        await copying;
      }
      return answer(cmd, args);
    });
    await drop([userFile('handover.wav', 4_096)]);
    await waitFor(() => expect(held).toHaveBeenCalled(), SLOW);
    // Log Out: the session's screens go while the file is being copied.
    unmount();
    copied();
    await waitFor(
      () =>
        expect(desktop.sql.rows('SELECT title, user_id FROM local_recordings')).toEqual([
          { title: 'Imported: Handover', user_id: 'user-ada' },
        ]),
      SLOW,
    );
    await waitFor(() => expect(worker.trigger).toHaveBeenCalled(), SLOW);
    expect(toasts.info).not.toHaveBeenCalled();
    expect(toasts.error).not.toHaveBeenCalled();
  });
});
