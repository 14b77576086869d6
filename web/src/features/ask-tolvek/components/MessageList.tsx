// The open conversation's messages, virtualised: only the rows near the view are in the
// page, each measured as it renders and whenever it resizes. A list that sits at the
// bottom stays there as messages arrive and answers grow.
import {
  useCallback,
  useEffect,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  useState,
  type ReactNode,
  type Ref,
} from 'react';
import type { AskMessage } from '../../../lib/chat/types';

const ESTIMATED_ROW = 160;
const OVERSCAN = 400;
const UPDATE_EVERY_MS = 80;
const BOTTOM_SLACK = 80;

export interface MessageListHandle {
  scrollToBottom(smooth?: boolean): void;
}

export function rowKey(message: AskMessage, sessionId: string | null, index: number): string {
  return message.id || `${sessionId ?? 'new'}-${index}`;
}

/** The rows to render: from the first whose bottom reaches the window's top, while tops are above its bottom, plus one. */
export function visibleRange(
  tops: number[],
  heights: number[],
  from: number,
  to: number,
): [number, number] {
  let low = 0;
  let high = tops.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (tops[mid]! + heights[mid]! < from) low = mid + 1;
    else high = mid;
  }
  let end = low;
  while (end < tops.length && tops[end]! < to) end++;
  return [low, Math.min(tops.length, end + 1)];
}

function VirtualizedRow({
  top,
  onHeight,
  children,
}: {
  top: number;
  onHeight: (height: number) => void;
  children: ReactNode;
}) {
  const ref = useRef<HTMLDivElement>(null);
  const latest = useRef(onHeight);
  useLayoutEffect(() => {
    latest.current = onHeight;
  });
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    latest.current(element.offsetHeight);
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => latest.current(element.offsetHeight));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return (
    <div ref={ref} className="absolute left-0 right-0 px-1 pb-6" style={{ top }}>
      {children}
    </div>
  );
}

export function MessageList({
  messages,
  sessionId,
  renderMessage,
  ref,
}: {
  messages: AskMessage[];
  sessionId: string | null;
  renderMessage: (message: AskMessage, key: string) => ReactNode;
  ref?: Ref<MessageListHandle>;
}) {
  const scroller = useRef<HTMLDivElement>(null);
  const [heights, setHeights] = useState<ReadonlyMap<string, number>>(() => new Map());
  const [view, setView] = useState({ scrollTop: 0, height: 800 });
  const atBottom = useRef(true);
  const lastUpdate = useRef(0);
  const trailing = useRef<ReturnType<typeof setTimeout> | null>(null);

  const keys = messages.map((message, index) => rowKey(message, sessionId, index));
  const rowHeights = keys.map((key) => heights.get(key) ?? ESTIMATED_ROW);
  const tops: number[] = [];
  let total = 0;
  for (const height of rowHeights) {
    tops.push(total);
    total += height;
  }

  const readView = useCallback(() => {
    const element = scroller.current;
    if (!element) return;
    lastUpdate.current = performance.now();
    atBottom.current =
      element.scrollHeight - element.scrollTop - element.clientHeight < BOTTOM_SLACK;
    setView({ scrollTop: element.scrollTop, height: element.clientHeight });
  }, []);

  // At most one update per 80 ms; the last event of a burst still lands.
  const onScroll = useCallback(() => {
    if (performance.now() - lastUpdate.current >= UPDATE_EVERY_MS) {
      readView();
      return;
    }
    if (trailing.current) return;
    trailing.current = setTimeout(() => {
      trailing.current = null;
      readView();
    }, UPDATE_EVERY_MS);
  }, [readView]);

  useEffect(() => {
    readView();
    window.addEventListener('resize', onScroll);
    return () => {
      window.removeEventListener('resize', onScroll);
      if (trailing.current) clearTimeout(trailing.current);
    };
  }, [onScroll, readView]);

  const scrollToBottom = useCallback((smooth = true) => {
    const element = scroller.current;
    if (!element) return;
    element.scrollTo({ top: element.scrollHeight, behavior: smooth ? 'smooth' : 'auto' });
  }, []);
  useImperativeHandle(ref, () => ({ scrollToBottom }), [scrollToBottom]);

  // New messages and growing answers keep a list that was at the bottom there.
  useLayoutEffect(() => {
    if (atBottom.current) {
      const element = scroller.current;
      if (element) element.scrollTop = element.scrollHeight;
    }
  }, [messages, total]);

  const onHeight = useCallback((key: string, height: number) => {
    setHeights((known) => (known.get(key) === height ? known : new Map(known).set(key, height)));
  }, []);

  const [first, last] = visibleRange(
    tops,
    rowHeights,
    view.scrollTop - OVERSCAN,
    view.scrollTop + view.height + OVERSCAN,
  );

  return (
    <div
      ref={scroller}
      onScroll={onScroll}
      data-testid="ask-tolvek-messages"
      className="min-h-0 flex-1 overflow-y-auto"
    >
      <div
        className="relative mx-auto w-full max-w-[720px] px-4 pt-6"
        style={{ height: total + 24 }}
      >
        {messages.slice(first, last).map((message, offset) => {
          const index = first + offset;
          const key = keys[index]!;
          return (
            <VirtualizedRow
              key={key}
              top={tops[index]! + 24}
              onHeight={(height) => onHeight(key, height)}
            >
              {renderMessage(message, key)}
            </VirtualizedRow>
          );
        })}
      </div>
    </div>
  );
}
