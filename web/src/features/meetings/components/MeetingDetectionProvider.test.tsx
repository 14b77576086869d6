import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';
import type { MeetingDetectionValue } from '../hooks/useMeetingDetection';

let host: FakeHost;

beforeEach(() => {
  localStorage.clear();
  host = createFakeHost();
  installHost(host);
});

afterEach(() => {
  installHost(undefined);
  localStorage.clear();
});

async function mount(ready = true) {
  const { MeetingDetectionProvider } = await import('./MeetingDetectionProvider');
  const { useMeetingDetection } = await import('../hooks/useMeetingDetection');
  const seen: { current: MeetingDetectionValue | null } = { current: null };
  function Probe() {
    seen.current = useMeetingDetection();
    return null;
  }
  const view = (isReady: boolean) => (
    <MeetingDetectionProvider ready={isReady} userId="u1">
      <Probe />
    </MeetingDetectionProvider>
  );
  const result = render(view(ready));
  await act(async () => {});
  return {
    get value() {
      if (!seen.current) throw new Error('no provider value');
      return seen.current;
    },
    rerender: async (isReady: boolean) => {
      result.rerender(view(isReady));
      await act(async () => {});
    },
  };
}

const invoked = () => host.invoke.mock.calls.map(([cmd]) => cmd);

const zoomEvent = {
  platform: 'zoom',
  platform_display_name: 'Zoom',
  title: null,
  url: 'https://zoom.us/j/1',
  source: 'native_app',
};

describe('meeting settings read from local storage', () => {
  it.each<[string, Record<string, string>, Partial<MeetingDetectionValue>]>([
    ['nothing stored', {}, { isEnabled: true, isAutoRecordEnabled: false }],
    [
      'odd values',
      { 'tolvek-meeting-detection-enabled': 'no', 'tolvek-meeting-auto-record-enabled': 'yes' },
      { isEnabled: true, isAutoRecordEnabled: false },
    ],
    [
      'explicit values',
      { 'tolvek-meeting-detection-enabled': 'false', 'tolvek-meeting-auto-record-enabled': 'true' },
      { isEnabled: false, isAutoRecordEnabled: true },
    ],
  ])('%s', async (_, stored, expected) => {
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    const provider = await mount(false);
    expect(provider.value).toMatchObject(expected);
  });

  it.each(['not json', '{"zoom":true}', '[1, "teams"]'])(
    'a muted list stored as %s reads without failing',
    async (stored) => {
      localStorage.setItem('tolvek-meeting-detection-muted-platforms', stored);
      const provider = await mount(false);
      expect([...provider.value.mutedPlatforms]).toEqual(stored.includes('teams') ? ['teams'] : []);
    },
  );

  it('stores every switch and the muted list as it changes', async () => {
    const provider = await mount(false);
    act(() => {
      provider.value.setAutoRecordEnabled(true);
      provider.value.mutePlatform('zoom');
      provider.value.mutePlatform('teams');
      provider.value.unmutePlatform('zoom');
    });
    expect(localStorage.getItem('tolvek-meeting-auto-record-enabled')).toBe('true');
    expect(localStorage.getItem('tolvek-meeting-detection-muted-platforms')).toBe('["teams"]');
    expect(provider.value.readAutoRecordEnabled()).toBe(true);
  });
});

describe('starting the host detector', () => {
  it('starts only once ready: the card window first, then the detector', async () => {
    const provider = await mount(false);
    expect(invoked()).toEqual([]);
    await act(() => provider.value.startDetection());
    expect(provider.value.error).toBe('Not ready for meeting detection (check permissions)');

    await provider.rerender(true);
    expect(invoked()).toEqual(['ensure_notification_window', 'start_meeting_detection']);
    expect(provider.value).toMatchObject({ isDetecting: true, error: null });
  });

  it('starts the detector even when the card window cannot be prepared', async () => {
    host.invoke.mockImplementation((cmd) =>
      cmd === 'ensure_notification_window'
        ? Promise.reject(new Error('no window'))
        : Promise.resolve(null),
    );
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const provider = await mount(true);
    expect(invoked()).toEqual(['ensure_notification_window', 'start_meeting_detection']);
    expect(provider.value).toMatchObject({ isDetecting: true, error: null });
  });

  it('keeps a fixed text when the host refuses to start', async () => {
    host.invoke.mockImplementation((cmd) =>
      cmd === 'start_meeting_detection'
        ? Promise.reject(new Error('Detector busy'))
        : Promise.resolve(null),
    );
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const provider = await mount(true);
    expect(provider.value).toMatchObject({
      isDetecting: false,
      error: 'Failed to start meeting detection',
    });
  });

  it('turning detection off stops the detector and forgets the current meeting', async () => {
    const provider = await mount(true);
    await act(() => host.emit('meeting-detected', zoomEvent));
    expect(provider.value.currentMeeting?.detected).toMatchObject({ platform: 'zoom' });

    act(() => provider.value.setEnabled(false));
    expect(invoked()).toContain('stop_meeting_detection');
    expect(provider.value).toMatchObject({ isDetecting: false, currentMeeting: null });
    expect(localStorage.getItem('tolvek-meeting-detection-enabled')).toBe('false');
  });
});

function autoRecordRequests() {
  const requests: unknown[] = [];
  const listener = (event: Event) => requests.push((event as CustomEvent).detail);
  window.addEventListener('auto-record-meeting', listener);
  return { requests, stop: () => window.removeEventListener('auto-record-meeting', listener) };
}

describe('losing readiness (sign-out)', () => {
  it('stops the detector, clears automatic recording and asks for no recording', async () => {
    localStorage.setItem('tolvek-meeting-auto-record-enabled', 'true');
    const { requests, stop } = autoRecordRequests();
    const provider = await mount(true);
    expect(provider.value).toMatchObject({ isDetecting: true, isAutoRecordEnabled: true });

    await provider.rerender(false);
    expect(invoked()).toContain('stop_meeting_detection');
    expect(provider.value).toMatchObject({ isDetecting: false, isAutoRecordEnabled: false });
    expect(provider.value.readAutoRecordEnabled()).toBe(false);
    await act(() => host.emit('meeting-detected', zoomEvent));
    expect(requests).toEqual([]);

    await provider.rerender(true);
    expect(provider.value.isAutoRecordEnabled).toBe(true);
    stop();
  });
});

describe('a detected meeting', () => {
  it('becomes the current meeting and, with automatic recording on, asks for a recording', async () => {
    localStorage.setItem('tolvek-meeting-auto-record-enabled', 'true');
    const { requests, stop } = autoRecordRequests();
    const provider = await mount(true);
    await act(() => host.emit('meeting-detected', { ...zoomEvent, title: 'Standup' }));
    expect(provider.value.currentMeeting).toEqual({
      detected: {
        platform: 'zoom',
        platformDisplayName: 'Zoom',
        title: 'Standup',
        url: 'https://zoom.us/j/1',
        source: 'native_app',
      },
      calendarEvent: null,
    });
    expect(requests).toEqual([provider.value.currentMeeting]);

    await act(() => host.emit('meeting-ended'));
    expect(provider.value.currentMeeting).toBeNull();
    stop();
  });

  it('on a muted platform changes nothing and asks for nothing', async () => {
    localStorage.setItem('tolvek-meeting-auto-record-enabled', 'true');
    localStorage.setItem('tolvek-meeting-detection-muted-platforms', '["zoom"]');
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const { requests, stop } = autoRecordRequests();
    const provider = await mount(true);
    await act(() => host.emit('meeting-detected', zoomEvent));
    expect(provider.value.currentMeeting).toBeNull();
    expect(requests).toEqual([]);
    stop();
  });

  it('checkNow names the platform and gives none on failure', async () => {
    const provider = await mount(false);
    host.invoke.mockResolvedValueOnce({
      platform: 'slack',
      title: null,
      url: null,
      bundleId: null,
      source: 'native_app',
    });
    await expect(provider.value.checkNow()).resolves.toEqual({
      platform: 'slack',
      platformDisplayName: 'Slack Huddle',
      source: 'native_app',
    });
    host.invoke.mockRejectedValueOnce(new Error('denied'));
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(provider.value.checkNow()).resolves.toBeNull();
  });
});
