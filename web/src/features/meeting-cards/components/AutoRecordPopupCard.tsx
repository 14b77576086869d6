// The "Recording started" card shown when a meeting is recorded by itself. It names the
// meeting's platform from the page's query, counts down five seconds and closes itself.
import { useEffect, useRef, useState } from 'react';
import { knownPlatformName } from '../../../lib/meetings/platforms';
import { invoke } from '../../../platform/host';
import { useCountdown } from '../hooks/useCountdown';
import { useSwipe } from '../hooks/useSwipe';
import { CardButton, CardFrame, CardIcon } from './CardFrame';

export const POPUP_SECONDS = 5;
const BODY_CLOSE_DELAY_MS = 300;

/** The label for the popup's query: its display name, else the platform's, else "Meeting". */
export function popupLabel(query: string): string {
  const params = new URLSearchParams(query);
  const platform = params.get('platform') ?? '';
  const displayName = params.get('platformDisplayName') ?? '';
  return displayName || knownPlatformName(platform) || 'Meeting';
}

function closePopup() {
  void invoke('close_auto_record_popup').catch(() => {});
}

export function AutoRecordPopupCard() {
  const [label] = useState(() => popupLabel(window.location.search));
  const closing = useRef(false);
  const latestClose = useRef(() => {});
  const countdown = useCountdown(POPUP_SECONDS, () => latestClose.current(), true);
  const swipe = useSwipe(() => latestClose.current());
  const close = () => {
    if (closing.current) return;
    closing.current = true;
    countdown.stop();
    closePopup();
  };
  useEffect(() => {
    latestClose.current = close;
  });

  const openMainWindow = () => {
    // The click that ends a drag is not a click on the card.
    if (swipe.wasDragged() || closing.current) return;
    closing.current = true;
    countdown.stop();
    void invoke('focus_main_window').catch(() => {});
    setTimeout(closePopup, BODY_CLOSE_DELAY_MS);
  };

  return (
    <CardFrame
      swipe={swipe}
      bindCard={swipe.bindCard}
      remaining={countdown.secondsLeft / POPUP_SECONDS}
      onDismiss={close}
    >
      <div className="flex h-[66px] items-center gap-3 px-3" onClick={openMainWindow}>
        <CardIcon />
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate text-[13px] font-semibold text-black">Recording started</span>
          <span className="truncate text-[11px] text-black/50">{label}</span>
        </span>
        <CardButton onClick={() => {}}>Open Tolvek</CardButton>
      </div>
    </CardFrame>
  );
}
