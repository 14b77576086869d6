import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';

let host: FakeHost;
let windowAt = { x: 800, y: 200 };

const bar = { left: 180, top: 8, right: 380, bottom: 40 };
const panel = { left: 0, top: 48, right: 561, bottom: 408 };

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  windowAt = { x: 800, y: 200 };
  host = createFakeHost('overlay');
  host.invoke.mockImplementation((cmd) => {
    if (cmd === 'plugin:window|outer_position') return Promise.resolve(windowAt);
    if (cmd === 'plugin:window|scale_factor') return Promise.resolve(2);
    return Promise.resolve(null);
  });
  installHost(host);
  // jsdom neither lays out nor scrolls: the bar and the panel get the places the page gives them.
  Element.prototype.scrollTo = vi.fn();
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (
    this: HTMLElement,
  ) {
    const box = this.hasAttribute('data-overlay-bar')
      ? bar
      : this.hasAttribute('data-transcript-panel')
        ? panel
        : { left: 0, top: 0, right: 0, bottom: 0 };
    return { ...box, x: box.left, y: box.top, width: 0, height: 0, toJSON: () => box };
  });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  installHost(undefined);
});

const commands = () => host.invoke.mock.calls.map(([cmd, args]) => ({ cmd, args }));
const toMain = () =>
  host.emitTo.mock.calls.filter(([label]) => label === 'main').map(([, event]) => event);
const clickThrough = () =>
  commands()
    .filter((c) => c.cmd === 'set_overlay_ignore_cursor')
    .map((c) => (c.args as { ignore: boolean }).ignore);

async function open() {
  const { OverlayApp } = await import('./OverlayApp');
  const view = render(<OverlayApp />);
  await act(async () => {});
  return view;
}

async function sendState(status = 'recording', segments: unknown[] = []) {
  await act(() => host.emit('recording-state-update', { status, duration: 12, segments }));
}

async function pointer(x: number, y: number) {
  await act(() => host.emit('cursor-move', { x, y }));
}

describe('opening the overlay', () => {
  it('draws nothing until the first state, then turns click-through on, shows the window and says so', async () => {
    const view = await open();
    expect(toMain()).toEqual(['overlay-ready']);
    expect(view.container).toBeEmptyDOMElement();
    expect(commands().map((c) => c.cmd)).not.toContain('show_overlay_window');

    await sendState();
    const order = commands()
      .map((c) => c.cmd)
      .filter((cmd) => cmd === 'set_overlay_ignore_cursor' || cmd === 'show_overlay_window');
    expect(order).toEqual(['set_overlay_ignore_cursor', 'show_overlay_window']);
    expect(clickThrough()).toEqual([true]);
    expect(toMain()).toEqual(['overlay-ready', 'overlay-shown']);
    expect(screen.getByRole('button', { name: 'Pause' })).toBeInTheDocument();
  });
});

describe('the bar', () => {
  it('pause while the state says paused asks to resume; stop asks to stop and closes the window', async () => {
    await open();
    await sendState('paused');
    fireEvent.click(screen.getByRole('button', { name: 'Resume' }));
    fireEvent.click(screen.getByRole('button', { name: 'Stop recording' }));
    await act(async () => {});
    expect(toMain().slice(2)).toEqual(['overlay-resume-recording', 'overlay-stop-recording']);
    expect(commands().map((c) => c.cmd)).toContain('close_overlay_window');
  });

  it('shows captions with their speakers, and a placeholder without any', async () => {
    await open();
    await sendState();
    fireEvent.click(screen.getByRole('button', { name: 'Show transcript' }));
    expect(screen.getByText('No transcription available yet!')).toBeInTheDocument();
    await sendState('recording', [
      { id: 'a', text: 'Shall we start?', source: 'input', speaker: null },
      { id: 'b', text: 'Yes, go ahead.', source: 'output', speaker: null },
      { id: 'c', text: 'One more thing.', source: 'output', speaker: 'Dana' },
    ]);
    const speakers = [...document.querySelectorAll('[data-caption] > div')].map(
      (e) => e.textContent,
    );
    expect(speakers).toEqual(['You', 'Speaker 2', 'Dana']);
  });
});

describe('click-through follows the pointer', () => {
  // The window sits at (400, 100) in logical pixels: 800 × 200 physical at a scale of 2.
  it('a sweep over the bar switches click-through off once and on once', async () => {
    await open();
    await sendState();
    for (const x of [100, 500, 585, 600, 700, 760, 779, 800, 1200]) await pointer(x, 120);
    expect(clickThrough()).toEqual([true, false, true]);
  });

  it('the panel counts only while it is open', async () => {
    await open();
    await sendState();
    await pointer(420, 300);
    expect(clickThrough()).toEqual([true]);
    fireEvent.click(screen.getByRole('button', { name: 'Show transcript' }));
    await pointer(421, 300);
    expect(clickThrough()).toEqual([true, false]);
  });

  it('uses the new window position within 500 ms of a move', async () => {
    await open();
    await sendState();
    windowAt = { x: 200, y: 200 };
    await act(() => vi.advanceTimersByTimeAsync(500));
    await pointer(600, 120); // over the bar at the old place only
    expect(clickThrough()).toEqual([true]);
    await pointer(300, 120);
    expect(clickThrough()).toEqual([true, false]);
  });

  it("when the host cannot tell the position, the page's own place on the screen is used", async () => {
    host.invoke.mockImplementation((cmd) =>
      cmd.startsWith('plugin:window|')
        ? Promise.reject(new Error('Command not found'))
        : Promise.resolve(null),
    );
    vi.spyOn(window, 'screenX', 'get').mockReturnValue(100);
    vi.spyOn(window, 'screenY', 'get').mockReturnValue(50);
    await open();
    await sendState();
    await pointer(600, 120); // over the bar only for a window at (400, 100)
    expect(clickThrough()).toEqual([true]);
    await pointer(300, 70);
    expect(clickThrough()).toEqual([true, false]);
  });

  it('tracking starts once with the page and stops when it closes', async () => {
    const view = await open();
    await sendState();
    fireEvent.click(screen.getByRole('button', { name: 'Show transcript' }));
    // The toggle and the panel's own button both hide it; the panel's is the second.
    fireEvent.click(screen.getAllByRole('button', { name: 'Hide transcript' })[1]!);
    view.unmount();
    const tracking = commands()
      .map((c) => c.cmd)
      .filter((cmd) => cmd.endsWith('cursor_tracking'));
    expect(tracking).toEqual(['start_cursor_tracking', 'stop_cursor_tracking']);
  });
});
