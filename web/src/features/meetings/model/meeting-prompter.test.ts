import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';
import type { MeetingDetectedEvent } from '../../../lib/meetings/window-events';
import type { RecorderStatus } from './meeting-prompter';

const zoom: MeetingDetectedEvent = {
  platform: 'zoom',
  platform_display_name: 'Zoom',
  title: 'Weekly sync',
  url: 'https://zoom.us/j/1',
  source: 'native_app',
};

let host: FakeHost;
/** Whether creating the card window makes its page report ready at once. */
let cardAnswers: boolean;

function shownRequests() {
  return host.emitTo.mock.calls
    .filter(([, event]) => event === 'notification-show')
    .map(([label, , payload]) => ({ label, payload }));
}

const closes = () =>
  host.invoke.mock.calls.filter(([cmd]) => cmd === 'close_notification_window').length;

interface Setup {
  autoRecord?: boolean;
  status?: RecorderStatus;
  mutedApps?: string[];
}

async function makePrompter(setup: Setup = {}) {
  const { MeetingPrompter } = await import('./meeting-prompter');
  const prompter = new MeetingPrompter({ mutedApps: new Set(setup.mutedApps ?? []) });
  prompter.setAutoRecordReader(() => setup.autoRecord ?? false);
  if (setup.status) prompter.setRecorderStatus(setup.status);
  return prompter;
}

beforeEach(() => {
  vi.useFakeTimers();
  cardAnswers = true;
  host = createFakeHost();
  host.invoke.mockImplementation((cmd) => {
    if (cmd === 'create_notification_window' && cardAnswers) {
      // The card page reports ready as soon as it listens.
      setTimeout(() => void host.emit('notification-ui-ready', {}), 20);
    }
    return Promise.resolve(null);
  });
  installHost(host);
});

afterEach(() => {
  vi.useRealTimers();
  installHost(undefined);
});

describe('offering a detected meeting', () => {
  it('sends the card its request once the card page reports ready', async () => {
    const prompter = await makePrompter();
    const done = prompter.onMeetingDetected(zoom);
    await vi.advanceTimersByTimeAsync(20);
    await done;
    expect(shownRequests()).toEqual([
      {
        label: 'notification',
        payload: {
          title: 'Meeting detected',
          message: 'Weekly sync',
          actionLabel: 'Start recording',
          appName: 'Weekly sync',
          bundleId: 'zoom',
        },
      },
    ]);
    expect(prompter.activePrompt?.declineKey).toBe('meeting:zoom:https://zoom.us/j/1');
    expect(prompter.isShowing).toBe(true);
  });

  it('sends the request after 3,000 ms when the card page never reports', async () => {
    cardAnswers = false;
    const prompter = await makePrompter();
    const done = prompter.onMeetingDetected(zoom);
    await vi.advanceTimersByTimeAsync(2_999);
    expect(shownRequests()).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    await done;
    expect(shownRequests()).toHaveLength(1);
  });

  it('offers an untitled meeting under its platform name, with a decline key ending in a colon', async () => {
    const prompter = await makePrompter();
    const done = prompter.onMeetingDetected({ ...zoom, platform: 'teams', title: null, url: null });
    await vi.runAllTimersAsync();
    await done;
    expect(shownRequests()[0]?.payload).toMatchObject({ appName: 'Microsoft Teams' });
    expect(prompter.activePrompt?.declineKey).toBe('meeting:teams:');
  });

  it.each<[string, Setup]>([
    ['automatic recording is on', { autoRecord: true }],
    ['a recording runs', { status: 'recording' }],
    ['a recording is paused', { status: 'paused' }],
    ['the app is muted', { mutedApps: ['zoom'] }],
  ])('offers nothing while %s', async (_, inputs) => {
    const prompter = await makePrompter(inputs);
    await prompter.onMeetingDetected(zoom);
    await vi.runAllTimersAsync();
    expect(shownRequests()).toHaveLength(0);
    expect(prompter.isShowing).toBe(false);
  });

  it('keeps quiet for 5 s after a recording ended: 3 s after a save nothing, 6 s after it the card', async () => {
    const prompter = await makePrompter({ status: 'recording' });
    prompter.setRecorderStatus('stopped');
    prompter.setRecorderStatus('idle');
    await vi.advanceTimersByTimeAsync(3_000);
    await prompter.onMeetingDetected(zoom);
    expect(shownRequests()).toHaveLength(0);

    await vi.advanceTimersByTimeAsync(3_000);
    const done = prompter.onMeetingDetected(zoom);
    await vi.runAllTimersAsync();
    await done;
    expect(shownRequests()).toHaveLength(1);
  });
});

describe('the card on screen', () => {
  async function showing() {
    const prompter = await makePrompter();
    const done = prompter.onMeetingDetected(zoom);
    await vi.runAllTimersAsync();
    await done;
    return prompter;
  }

  it('leaves a card for the same meeting alone, and replaces it for another meeting', async () => {
    const prompter = await showing();
    await prompter.onMeetingDetected(zoom);
    expect(shownRequests()).toHaveLength(1);
    expect(closes()).toBe(0);

    const done = prompter.onMeetingDetected({ ...zoom, platform: 'webex', url: null, title: '' });
    await vi.runAllTimersAsync();
    await done;
    expect(closes()).toBe(1);
    expect(shownRequests().map((r) => r.payload)).toMatchObject([
      { appName: 'Weekly sync' },
      { appName: 'Webex', bundleId: 'webex' },
    ]);
  });

  it('a dismissed meeting is not offered again until a meeting ends', async () => {
    const prompter = await showing();
    prompter.onDismissed();
    expect(prompter.isShowing).toBe(false);

    await prompter.onMeetingDetected(zoom);
    await vi.runAllTimersAsync();
    expect(shownRequests()).toHaveLength(1);

    prompter.onMeetingEnded();
    const done = prompter.onMeetingDetected(zoom);
    await vi.runAllTimersAsync();
    await done;
    expect(shownRequests()).toHaveLength(2);
  });

  it('an accepted card is forgotten without declining the meeting', async () => {
    const prompter = await showing();
    prompter.onStartRecording();
    expect(prompter.isShowing).toBe(false);
    const done = prompter.onMeetingDetected(zoom);
    await vi.runAllTimersAsync();
    await done;
    expect(shownRequests()).toHaveLength(2);
  });

  it.each([
    ['the meeting ends', (p: { onMeetingEnded(): void }) => p.onMeetingEnded()],
    [
      'a recording starts',
      (p: { setRecorderStatus(s: RecorderStatus): void }) => p.setRecorderStatus('recording'),
    ],
  ])('is closed when %s', async (_, act) => {
    const prompter = await showing();
    act(prompter);
    expect(prompter.isShowing).toBe(false);
    expect(closes()).toBe(1);
  });
});

describe('a card that cannot be shown', () => {
  it('is not left marked as showing when the window cannot be created or the request fails', async () => {
    host.invoke.mockImplementation((cmd) =>
      cmd === 'create_notification_window'
        ? Promise.reject(new Error('no window'))
        : Promise.resolve(null),
    );
    const prompter = await makePrompter();
    await prompter.onMeetingDetected(zoom);
    expect(prompter.isShowing).toBe(false);

    host.invoke.mockImplementation(() => Promise.resolve(null));
    host.emitTo.mockRejectedValueOnce(new Error('gone'));
    const done = prompter.onMeetingDetected(zoom);
    await vi.runAllTimersAsync();
    await done;
    expect(prompter.isShowing).toBe(false);
    expect(prompter.activePrompt).toBeNull();
  });

  it('is abandoned, not left showing, when the listeners went away during the wait', async () => {
    cardAnswers = false;
    const prompter = await makePrompter();
    const done = prompter.onMeetingDetected(zoom);
    prompter.detach();
    await vi.runAllTimersAsync();
    await done;
    expect(shownRequests()).toHaveLength(0);
    expect(prompter.isShowing).toBe(false);
  });

  it('an older prompt overtaken during its wait sends nothing after the newer one', async () => {
    cardAnswers = false;
    const prompter = await makePrompter();
    const first = prompter.onMeetingDetected(zoom);
    await vi.advanceTimersByTimeAsync(1_000);
    const second = prompter.onMeetingDetected({ ...zoom, platform: 'webex', url: null });
    await vi.runAllTimersAsync();
    await Promise.all([first, second]);
    expect(shownRequests().map((r) => r.payload)).toMatchObject([{ bundleId: 'webex' }]);
    expect(prompter.activePrompt?.bundleId).toBe('webex');
  });
});
