// Meeting detection in the running app: a scripted desktop with a meeting
// app, and Debian's Chromium with a Meet tab read from its session files.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { ChromiumBrowser } from './support/chromium-browser.ts';
import { screenshotDir } from './support/page-script.ts';
import { PrivateDisplay } from './support/private-display.ts';
import { captureScreen } from './support/x-screen.ts';

let app: DesktopApp | undefined;
let browser: ChromiumBrowser | undefined;
let elsewhere: { display: PrivateDisplay; browser?: ChromiumBrowser } | undefined;

afterEach(async () => {
  await browser?.close();
  browser = undefined;
  await elsewhere?.browser?.close();
  await elsewhere?.display.stop();
  elsewhere = undefined;
  await app?.stop();
  app = undefined;
});

// Collects the page's meeting events as JSON text (the host's member order kept).
async function recordMeetingEvents(session: DesktopApp['session']): Promise<void> {
  await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     window.__meetings = [];
     const keep = (name) => (payload) => window.__meetings.push(name + ' ' + JSON.stringify(payload));
     Promise.all([
       window.__TOLVEK__.listen('meeting-detected', keep('meeting-detected')),
       window.__TOLVEK__.listen('meeting-ended', keep('meeting-ended')),
     ]).then(() => { window.__TOLVEK__.ready(); done(true); });`,
  );
}

function meetingEvents(session: DesktopApp['session']): Promise<string[]> {
  return session.execute<string[]>('return window.__meetings');
}

it('reports a meeting app of the desktop to the page once detection is started', async () => {
  const desktop = {
    apps: [
      { bundleId: 'com.apple.finder', name: 'Finder', windows: ['Documents'] },
      { bundleId: 'us.zoom.xos', name: 'zoom.us', active: true, windows: ['Zoom Meeting'] },
    ],
  };
  app = await DesktopApp.start({ TOLVEK_OS_SIM: JSON.stringify({ desktop }) });
  await recordMeetingEvents(app.session);
  expect(await app.invoke('start_meeting_detection')).toEqual({ ok: true, value: null });
  expect(await app.invoke('is_detecting_meetings')).toEqual({ ok: true, value: true });
  const events = await waitFor('meeting-detected', async () => {
    const seen = await meetingEvents(app!.session);
    return seen.length > 0 ? seen : undefined;
  });
  expect(events).toEqual([
    'meeting-detected {"platform":"zoom","platform_display_name":"Zoom","title":null,"url":null,"source":"native_app"}',
  ]);
  expect(await app.invoke('check_meeting_now')).toEqual({
    ok: true,
    value: {
      platform: 'zoom',
      title: null,
      url: null,
      bundleId: 'us.zoom.xos',
      source: 'native_app',
    },
  });
  expect(await app.invoke('stop_meeting_detection')).toEqual({ ok: true, value: null });
});

it('finds a Meet tab in Chromium and reports its end once the tab is closed', async () => {
  app = await DesktopApp.start();
  await recordMeetingEvents(app.session);
  expect(await app.invoke('start_meeting_detection')).toEqual({ ok: true, value: null });

  const meet = 'https://meet.google.com/abc-defg-hij';
  browser = await ChromiumBrowser.open(meet, 'meet.google.com');
  await browser.openTab('about:blank');
  const detected = await waitFor('meeting-detected from Chromium', async () => {
    const seen = await meetingEvents(app!.session);
    return seen.length > 0 ? seen : undefined;
  });
  expect(detected).toHaveLength(1);
  const event = detected[0] ?? '';
  expect(event.startsWith('meeting-detected ')).toBe(true);
  const payload = JSON.parse(event.slice(event.indexOf(' '))) as Record<string, unknown>;
  expect(Object.keys(payload)).toEqual([
    'platform',
    'platform_display_name',
    'title',
    'url',
    'source',
  ]);
  expect(payload).toMatchObject({
    platform: 'google_meet',
    platform_display_name: 'Google Meet',
    url: meet,
    source: 'browser',
  });
  // The browser writes the page's title a moment after the address.
  expect([null, 'Meet - Weekly sync']).toContain(payload['title']);

  await browser.closeTab(meet);
  const all = await waitFor('meeting-ended', async () => {
    const seen = await meetingEvents(app!.session);
    return seen.length > 1 ? seen : undefined;
  });
  expect(all.slice(1)).toEqual(['meeting-ended null']);
});

it('finds a Meet tab in a window of another profile of a Chromium started on one profile', async () => {
  app = await DesktopApp.start();
  await recordMeetingEvents(app.session);
  expect(await app.invoke('start_meeting_detection')).toEqual({ ok: true, value: null });

  // Started on "Work" with nothing to notice; a Meet tab then opens in a window of the
  // "Default" profile, which the same browser process runs.
  browser = await ChromiumBrowser.open('about:blank', 'meet.google.com', process.env, [
    '--profile-directory=Work',
  ]);
  const meet = 'https://meet.google.com/abc-defg-hij';
  await browser.openInProfile('Default', meet);
  const detected = await waitFor(
    'meeting-detected from the second profile',
    async () => {
      const seen = await meetingEvents(app!.session);
      return seen.length > 0 ? seen : undefined;
    },
    60_000,
  );
  expect(detected).toHaveLength(1);
  const event = detected[0] ?? '';
  expect(JSON.parse(event.slice(event.indexOf(' ')))).toMatchObject({
    platform: 'google_meet',
    url: meet,
    source: 'browser',
  });
  mkdirSync(screenshotDir, { recursive: true });
  captureScreen(join(screenshotDir, 'desktop-meeting-second-profile.png'));
}, 120_000);

// Another desktop session of the same user (a second login, a test display beside this one)
// has its own meetings: its browser is not read, while this display's is.
it('raises no meeting for a browser on another display', async () => {
  app = await DesktopApp.start();
  await recordMeetingEvents(app.session);
  elsewhere = { display: await PrivateDisplay.start(1280, 800) };
  const theirs = 'https://meet.google.com/abc-defg-hij';
  const there = (elsewhere.browser = await ChromiumBrowser.open(theirs, 'meet.google.com', {
    ...process.env,
    DISPLAY: elsewhere.display.display,
  }));
  await waitFor("the other display's meeting in its session", () =>
    Promise.resolve(there.sessionRecords(theirs) || undefined),
  );
  expect(await app.invoke('start_meeting_detection')).toEqual({ ok: true, value: null });

  // A meeting on this display: the first the app reports, and the only one.
  const ours = 'https://meet.google.com/xyz-abcd-efg';
  browser = await ChromiumBrowser.open(ours, 'meet.google.com');
  const detected = await waitFor('meeting-detected from this display', async () => {
    const seen = await meetingEvents(app!.session);
    return seen.length > 0 ? seen : undefined;
  });
  expect(detected).toHaveLength(1);
  const event = detected[0] ?? '';
  expect(JSON.parse(event.slice(event.indexOf(' ')))).toMatchObject({ url: ours });
  mkdirSync(screenshotDir, { recursive: true });
  captureScreen(join(screenshotDir, 'desktop-meeting-this-display.png'));
  elsewhere.display.screenshot(join(screenshotDir, 'desktop-meeting-other-display.png'));

  await browser.close();
  browser = undefined;
  const after = await waitFor('meeting-ended', async () => {
    const seen = await meetingEvents(app!.session);
    return seen.length > 1 ? seen : undefined;
  });
  expect(after.slice(1)).toEqual(['meeting-ended null']);
  expect(await app.invoke('check_meeting_now')).toEqual({ ok: true, value: null });
}, 120_000);
