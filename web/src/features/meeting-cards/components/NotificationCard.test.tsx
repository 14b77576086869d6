import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';

let host: FakeHost;

const request = {
  title: 'Meeting detected',
  message: 'Weekly sync',
  actionLabel: 'Start recording',
  appName: 'Weekly sync',
  bundleId: 'zoom',
};

/** Events the card sent to the main window, in order. */
const answers = () =>
  host.emitTo.mock.calls
    .filter(([label, event]) => label === 'main' && event !== 'notification-ui-ready')
    .map(([, event, payload]) => ({ event, payload }));
const commands = () => host.invoke.mock.calls.map(([cmd]) => cmd);

beforeEach(() => {
  vi.useFakeTimers();
  host = createFakeHost('notification');
  installHost(host);
  // The card measures itself for the swipe threshold: 370 px in the 378 px window.
  vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockReturnValue(370);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  installHost(undefined);
});

async function mountCard() {
  const { NotificationCard } = await import('./NotificationCard');
  render(<NotificationCard />);
  await act(async () => {});
}

async function show(payload: Partial<typeof request> = {}) {
  await act(() => host.emit('notification-show', { ...request, ...payload }));
}

async function elapse(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
}

describe('the notification card', () => {
  it('reports ready to the main window once it listens, and shows each request', async () => {
    await mountCard();
    expect(host.emitTo).toHaveBeenCalledWith('main', 'notification-ui-ready', {});
    expect(host.listen).toHaveBeenCalledWith('notification-show', expect.any(Function));
    await show();
    expect(screen.getByText('Meeting detected')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Start recording' })).toBeInTheDocument();
  });

  it.each([
    ['a known platform id shows its name', { bundleId: 'zoom', message: 'Something else' }, 'Zoom'],
    ['an unknown id shows the message', { bundleId: 'jitsi', message: 'Team call' }, 'Team call'],
    [
      'without a message the app name',
      { bundleId: 'jitsi', message: '', appName: 'Jitsi' },
      'Jitsi',
    ],
  ])('subtitle: %s', async (_, payload, subtitle) => {
    await mountCard();
    await show(payload);
    expect(screen.getByText(subtitle)).toBeInTheDocument();
  });

  it('Record answers with the names and hides the window 50 ms later; the countdown then stays silent', async () => {
    await mountCard();
    await show();
    fireEvent.click(screen.getByRole('button', { name: 'Start recording' }));
    expect(answers()).toEqual([
      {
        event: 'notification-start-recording',
        payload: { appName: 'Weekly sync', bundleId: 'zoom' },
      },
    ]);
    await elapse(49);
    expect(commands()).not.toContain('close_notification_window');
    await elapse(1);
    expect(commands()).toContain('close_notification_window');
    await elapse(20_000);
    expect(answers()).toHaveLength(1);
  });

  it('dismisses itself 15 s after a request, and a new request restarts the count with its texts', async () => {
    await mountCard();
    await show();
    await elapse(10_000);
    await show({ message: 'Planning', appName: 'Planning', bundleId: 'webex' });
    expect(screen.getByText('Webex')).toBeInTheDocument();
    await elapse(14_999);
    expect(answers()).toEqual([]);
    await elapse(1);
    expect(answers()).toEqual([
      { event: 'notification-dismissed', payload: { appName: 'Planning', bundleId: 'webex' } },
    ]);
  });

  it('a page without any request sends nothing', async () => {
    await mountCard();
    await elapse(30_000);
    expect(answers()).toEqual([]);
  });

  it('the body brings the main window forward without answering and hides the card 300 ms later', async () => {
    await mountCard();
    await show();
    fireEvent.click(screen.getByText('Zoom'));
    expect(commands()).toContain('focus_main_window');
    await elapse(299);
    expect(commands()).not.toContain('close_notification_window');
    await elapse(1);
    expect(commands()).toContain('close_notification_window');
    await elapse(20_000);
    expect(answers()).toEqual([]);
  });

  it.each([
    [100, false],
    [140, true],
    [-400, false],
  ])('a drag of %d px dismisses: %s', async (dx, dismissed) => {
    await mountCard();
    await show();
    const card = document.querySelector('[data-card]')!;
    fireEvent.pointerDown(card, { pointerId: 1, clientX: 200 });
    fireEvent.pointerMove(card, { pointerId: 1, clientX: 200 + dx });
    fireEvent.pointerUp(card, { pointerId: 1, clientX: 200 + dx });
    await elapse(200);
    expect(answers().map((a) => a.event)).toEqual(dismissed ? ['notification-dismissed'] : []);
    if (!dismissed) expect((card as HTMLElement).style.transform).toBe('translateX(0px)');
  });
});
