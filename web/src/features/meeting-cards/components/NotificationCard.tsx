// The "Meeting detected" card of the notification window: it shows the main window's
// latest request and answers with Record or Dismiss. The window is hidden between
// prompts, so after an answer the card stays silent until the next request.
import { AudioLines } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { knownPlatformName } from '../../../lib/meetings/platforms';
import {
  MeetingEvents,
  WindowLabels,
  type NotificationAnswer,
  type NotificationRequest,
} from '../../../lib/meetings/window-events';
import { emitTo, invoke, listen, type HostEventName } from '../../../platform/host';
import { useCountdown } from '../hooks/useCountdown';
import { useSwipe } from '../hooks/useSwipe';
import { CardButton, CardFrame, CardIcon } from './CardFrame';

export const NOTIFICATION_SECONDS = 15;
const ANSWER_CLOSE_DELAY_MS = 50;
const BODY_CLOSE_DELAY_MS = 300;

const initialRequest: NotificationRequest = {
  title: 'Meeting detected',
  message: '',
  actionLabel: 'Record',
  appName: '',
  bundleId: '',
};

function closeLater(delayMs: number) {
  setTimeout(() => void invoke('close_notification_window').catch(() => {}), delayMs);
}

export function NotificationCard() {
  const [request, setRequest] = useState(initialRequest);
  // Set once the card on screen was answered; the next request clears it. A card that
  // was answered is hidden, and a hidden card sends nothing.
  const answered = useRef(false);
  const latest = useRef<{ request: NotificationRequest; answer: (event: HostEventName) => void }>({
    request,
    answer: () => {},
  });
  const swipe = useSwipe(() => latest.current.answer(MeetingEvents.NOTIFICATION_DISMISSED));
  const countdown = useCountdown(NOTIFICATION_SECONDS, () =>
    latest.current.answer(MeetingEvents.NOTIFICATION_DISMISSED),
  );
  const { restart, stop: stopCountdown } = countdown;
  const { reset } = swipe;

  const answer = (event: HostEventName) => {
    if (answered.current) return;
    answered.current = true;
    stopCountdown();
    const payload: NotificationAnswer = { appName: request.appName, bundleId: request.bundleId };
    void emitTo(WindowLabels.MAIN, event, payload).catch(() => {});
    closeLater(ANSWER_CLOSE_DELAY_MS);
  };
  useEffect(() => {
    latest.current = { request, answer };
  });

  useEffect(() => {
    let active = true;
    let stop: (() => Promise<void>) | undefined;
    void listen<NotificationRequest>(MeetingEvents.NOTIFICATION_SHOW, (next) => {
      setRequest({ ...next, actionLabel: next.actionLabel || 'Record' });
      answered.current = false;
      restart();
      reset();
    }).then((unlisten) => {
      if (!active) return void unlisten();
      stop = unlisten;
      // Only now can a request reach this page.
      void emitTo(WindowLabels.MAIN, MeetingEvents.NOTIFICATION_UI_READY, {}).catch(() => {});
    });
    return () => {
      active = false;
      void stop?.();
    };
  }, [restart, reset]);

  // Brings the app forward without answering: the main window still counts the card as
  // on screen, and the card goes quiet until the next request.
  const openMainWindow = () => {
    if (answered.current) return;
    answered.current = true;
    stopCountdown();
    void invoke('focus_main_window').catch(() => {});
    closeLater(BODY_CLOSE_DELAY_MS);
  };

  const subtitle = knownPlatformName(request.bundleId) ?? (request.message || request.appName);
  return (
    <CardFrame
      swipe={swipe}
      bindCard={swipe.bindCard}
      remaining={countdown.secondsLeft / NOTIFICATION_SECONDS}
      onDismiss={() => answer(MeetingEvents.NOTIFICATION_DISMISSED)}
    >
      <div className="flex h-[66px] items-center gap-3 px-3">
        <button
          type="button"
          data-card-body
          className="flex min-w-0 flex-1 items-center gap-3 text-left"
          onClick={openMainWindow}
        >
          <CardIcon />
          <span className="flex min-w-0 flex-col">
            <span className="truncate text-[13px] font-semibold text-black">{request.title}</span>
            <span className="truncate text-[11px] text-black/50">{subtitle}</span>
          </span>
        </button>
        <CardButton
          onPointerDown={(event) => event.stopPropagation()}
          onClick={() => answer(MeetingEvents.NOTIFICATION_START_RECORDING)}
        >
          <AudioLines size={14} strokeWidth={2.25} aria-hidden />
          {request.actionLabel}
        </CardButton>
      </div>
    </CardFrame>
  );
}
