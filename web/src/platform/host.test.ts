import { afterEach, describe, expect, expectTypeOf, it, vi } from 'vitest';
import { createFakeHost, installHost, loadHost } from './fake-host';
import type { MicDevice } from './host-commands';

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
    const unlistenFirst = await host.listen('recording-state-update', first);
    await host.listen('recording-state-update', second);
    await host.listen('meeting-ended', elsewhere);

    await host.emit('recording-state-update', { id: 1 });
    await settle();
    await unlistenFirst();
    await host.emit('recording-state-update', { id: 2 });
    await settle();

    expect(first.mock.calls).toEqual([[{ id: 1 }]]);
    expect(second.mock.calls).toEqual([[{ id: 1 }], [{ id: 2 }]]);
    expect(elsewhere).not.toHaveBeenCalled();
  });
});

describe('on the desktop', () => {
  it('resolves with what the host command returned', async () => {
    const fake = createFakeHost();
    fake.invoke.mockResolvedValue({ deviceName: 'USB Mic', usedFallback: false });
    const host = await loadHost(fake);

    await expect(host.invoke('start_mic_capture_device', { deviceId: 'usb-1' })).resolves.toEqual({
      deviceName: 'USB Mic',
      usedFallback: false,
    });
    expect(fake.invoke).toHaveBeenCalledWith('start_mic_capture_device', { deviceId: 'usb-1' });
  });

  it.each([
    { reason: 'Recording not found: 42', text: 'Recording not found: 42' },
    { reason: new Error('message handler gone'), text: 'message handler gone' },
  ])('turns a rejection into HostError "$text"', async ({ reason, text }) => {
    const fake = createFakeHost();
    fake.invoke.mockRejectedValue(reason);
    const host = await loadHost(fake);

    const error: unknown = await host.invoke('stop_mic_capture').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(host.HostError);
    expect(error).not.toBeInstanceOf(host.HostUnavailableError);
    expect(error).toMatchObject({ message: text, command: 'stop_mic_capture' });
  });

  it('passes emitTo and ready through to the host', async () => {
    const fake = createFakeHost();
    const host = await loadHost(fake);

    await host.emitTo('popup', 'overlay-shown', { id: 7 });
    host.ready();

    expect(fake.emitTo).toHaveBeenCalledWith('popup', 'overlay-shown', { id: 7 });
    expect(fake.ready).toHaveBeenCalledOnce();
  });
});

it('types application commands from the command map', () => {
  // Checked by the compiler (the type check fails when one of these stops holding).
  const calls = (host: Awaited<ReturnType<typeof loadHost>>) => {
    expectTypeOf(host.invoke('list_mic_devices')).resolves.toEqualTypeOf<MicDevice[]>();
    expectTypeOf(host.invoke('stop_mic_capture')).resolves.toEqualTypeOf<null>();
    // @ts-expect-error the argument is required
    void host.invoke('set_recording_state');
    // @ts-expect-error a key the host does not read
    void host.invoke('set_recording_state', { recording: true });
    // @ts-expect-error a command the host does not have
    void host.invoke('start_recording');
  };
  expect(calls).toBeTypeOf('function');
});

describe('in the browser', () => {
  it('refuses host commands with HostUnavailableError', async () => {
    const host = await loadHost(undefined);

    const error: unknown = await host.invoke('start_mic_capture').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(host.HostUnavailableError);
    expect(error).toBeInstanceOf(host.HostError);
    expect(error).toMatchObject({
      message: 'Not available in the browser: start_mic_capture',
      command: 'start_mic_capture',
    });
  });

  it.each([
    { target: 'main', delivered: true },
    { target: 'overlay', delivered: false },
  ])('emitTo "$target" reaches this page: $delivered', async ({ target, delivered }) => {
    const host = await loadHost(undefined);
    const handler = vi.fn();
    await host.listen('deep-link-received', handler);

    await host.emitTo(target, 'deep-link-received', 'dark');
    await settle();

    expect(handler.mock.calls).toEqual(delivered ? [['dark']] : []);
  });
});
