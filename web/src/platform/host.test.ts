import { afterEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, loadHost } from './fake-host';

// Host events arrive asynchronously on the desktop and in the browser alike.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

afterEach(() => installHost(undefined));

describe.each([
  { where: 'desktop', makeHost: () => createFakeHost('overlay'), desktop: true, label: 'overlay' },
  { where: 'browser', makeHost: () => undefined, desktop: false, label: 'main' },
])('in the $where', ({ makeHost, desktop, label }) => {
  it('reports where it runs and its window', async () => {
    const host = await loadHost(makeHost());
    expect(host.isDesktop()).toBe(desktop);
    expect(host.currentWindowLabel()).toBe(label);
  });

  it('delivers an event to its listeners until each unlistens', async () => {
    const host = await loadHost(makeHost());
    const first = vi.fn();
    const second = vi.fn();
    const elsewhere = vi.fn();
    const unlistenFirst = await host.listen('recording-state', first);
    await host.listen('recording-state', second);
    await host.listen('other-event', elsewhere);

    await host.emit('recording-state', { id: 1 });
    await settle();
    await unlistenFirst();
    await host.emit('recording-state', { id: 2 });
    await settle();

    expect(first.mock.calls).toEqual([[{ id: 1 }]]);
    expect(second.mock.calls).toEqual([[{ id: 1 }], [{ id: 2 }]]);
    expect(elsewhere).not.toHaveBeenCalled();
  });
});

describe('on the desktop', () => {
  it('resolves with what the host command returned', async () => {
    const fake = createFakeHost();
    fake.invoke.mockResolvedValue({ recordings: 3 });
    const host = await loadHost(fake);

    await expect(host.invoke('count_recordings', { folder: 'a' })).resolves.toEqual({
      recordings: 3,
    });
    expect(fake.invoke).toHaveBeenCalledWith('count_recordings', { folder: 'a' });
  });

  it.each([
    { reason: 'Recording not found: 42', text: 'Recording not found: 42' },
    { reason: new Error('message handler gone'), text: 'message handler gone' },
  ])('turns a rejection into HostError "$text"', async ({ reason, text }) => {
    const fake = createFakeHost();
    fake.invoke.mockRejectedValue(reason);
    const host = await loadHost(fake);

    const error: unknown = await host.invoke('delete_recording').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(host.HostError);
    expect(error).not.toBeInstanceOf(host.HostUnavailableError);
    expect(error).toMatchObject({ message: text, command: 'delete_recording' });
  });

  it('passes emitTo and ready through to the host', async () => {
    const fake = createFakeHost();
    const host = await loadHost(fake);

    await host.emitTo('popup', 'recording-started', { id: 7 });
    host.ready();

    expect(fake.emitTo).toHaveBeenCalledWith('popup', 'recording-started', { id: 7 });
    expect(fake.ready).toHaveBeenCalledOnce();
  });
});

describe('in the browser', () => {
  it('refuses host commands with HostUnavailableError', async () => {
    const host = await loadHost(undefined);

    const error: unknown = await host.invoke('start_recording').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(host.HostUnavailableError);
    expect(error).toBeInstanceOf(host.HostError);
    expect(error).toMatchObject({
      message: 'Not available in the browser: start_recording',
      command: 'start_recording',
    });
  });

  it.each([
    { target: 'main', delivered: true },
    { target: 'overlay', delivered: false },
  ])('emitTo "$target" reaches this page: $delivered', async ({ target, delivered }) => {
    const host = await loadHost(undefined);
    const handler = vi.fn();
    await host.listen('settings-changed', handler);

    await host.emitTo(target, 'settings-changed', 'dark');
    await settle();

    expect(handler.mock.calls).toEqual(delivered ? [['dark']] : []);
  });
});
