import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';
import { popupLabel } from './AutoRecordPopupCard';

let host: FakeHost;
const commands = () => host.invoke.mock.calls.map(([cmd]) => cmd);

beforeEach(() => {
  vi.useFakeTimers();
  host = createFakeHost('auto_record_popup');
  installHost(host);
});

afterEach(() => {
  vi.useRealTimers();
  installHost(undefined);
});

async function mountPopup() {
  const { AutoRecordPopupCard } = await import('./AutoRecordPopupCard');
  render(<AutoRecordPopupCard />);
  await act(async () => {});
}

const elapse = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('the auto-record popup', () => {
  it.each([
    ['?platform=zoom&platformDisplayName=Zoom%20Meeting', 'Zoom Meeting'],
    ['?platform=google_meet', 'Google Meet'],
    ['?platform=jitsi', 'Meeting'],
    ['', 'Meeting'],
  ])('the query %j is labelled %j', (query, label) => {
    expect(popupLabel(query)).toBe(label);
  });

  it('closes itself after 5 s and sends nothing to the main window', async () => {
    await mountPopup();
    expect(screen.getByText('Recording started')).toBeInTheDocument();
    await elapse(4_999);
    expect(commands()).toEqual([]);
    await elapse(1);
    expect(commands()).toEqual(['close_auto_record_popup']);
    expect(host.emitTo).not.toHaveBeenCalled();
  });

  it('Open Tolvek brings the main window forward and closes 300 ms later, once', async () => {
    await mountPopup();
    fireEvent.click(screen.getByRole('button', { name: 'Open Tolvek' }));
    expect(commands()).toEqual(['focus_main_window']);
    await elapse(300);
    await elapse(10_000);
    expect(commands()).toEqual(['focus_main_window', 'close_auto_record_popup']);
  });

  it('ignores the click that ends a drag', async () => {
    await mountPopup();
    const card = document.querySelector('[data-card]')!;
    const body = screen.getByText('Recording started');
    fireEvent.pointerDown(card, { pointerId: 1, clientX: 100 });
    fireEvent.pointerMove(card, { pointerId: 1, clientX: 130 });
    fireEvent.pointerUp(card, { pointerId: 1, clientX: 130 });
    fireEvent.click(body);
    expect(commands()).not.toContain('focus_main_window');
  });
});
