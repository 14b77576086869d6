// The live captions under the bar. It follows new captions while the reader is at the
// bottom; scrolling up stops that and offers a way back down.
import { ArrowDown, ChevronUp, MessageSquareText } from 'lucide-react';
import { useLayoutEffect, useRef, useState, type Ref } from 'react';
import type { OverlaySegment } from '../../../lib/meetings/window-events';

/** Within this distance of the end the reader counts as at the bottom. */
export const BOTTOM_SLACK_PX = 24;

function speakerOf(segment: OverlaySegment): { name: string; color: string } {
  if (segment.source === 'input') return { name: 'You', color: '#007AFF' };
  return { name: segment.speaker || 'Speaker 2', color: '#000000' };
}

export interface TranscriptPanelProps {
  panelRef: Ref<HTMLDivElement>;
  open: boolean;
  segments: OverlaySegment[];
  onHide: () => void;
  onDragStart: () => void;
}

export function TranscriptPanel({
  panelRef,
  open,
  segments,
  onHide,
  onDragStart,
}: TranscriptPanelProps) {
  const body = useRef<HTMLDivElement>(null);
  const lastTop = useRef(0);
  const [following, setFollowing] = useState(true);

  useLayoutEffect(() => {
    const element = body.current;
    if (following && element) element.scrollTo({ top: element.scrollHeight, behavior: 'smooth' });
  }, [segments, following, open]);

  const onScroll = () => {
    const element = body.current;
    if (!element) return;
    const top = element.scrollTop;
    const movedUp = top < lastTop.current;
    lastTop.current = top;
    // Only the reader scrolls up. Our own smooth scroll reports the positions on its way
    // down, short of a bottom that new captions keep moving: those must not stop following.
    if (element.scrollHeight - top - element.clientHeight <= BOTTOM_SLACK_PX) setFollowing(true);
    else if (movedUp) setFollowing(false);
  };

  return (
    <div
      ref={panelRef}
      data-transcript-panel={open ? 'open' : 'hidden'}
      aria-hidden={!open}
      className={`mt-2 w-[561px] overflow-hidden rounded-2xl bg-white shadow-[0_12px_40px_rgba(0,0,0,0.25)] transition-[opacity,transform] duration-150 ${
        open ? 'translate-y-0 opacity-100' : 'pointer-events-none -translate-y-1 opacity-0'
      }`}
    >
      <div
        className="flex h-10 items-center justify-between border-b border-black/5 px-4"
        onPointerDown={onDragStart}
      >
        <span className="text-[13px] font-semibold text-black">Transcription</span>
        <button
          type="button"
          title="Hide transcript"
          aria-label="Hide transcript"
          className="flex h-6 w-6 items-center justify-center rounded-full text-black/60 hover:bg-black/5"
          onPointerDown={(event) => event.stopPropagation()}
          onClick={onHide}
        >
          <ChevronUp size={14} />
        </button>
      </div>
      <div className="relative">
        <div ref={body} className="h-[320px] overflow-y-auto px-4 py-3" onScroll={onScroll}>
          {segments.length === 0 ? (
            <div className="flex h-full flex-col items-center justify-center gap-2 text-center">
              <span role="img" aria-label="No transcription yet" className="text-black/25">
                <MessageSquareText size={40} strokeWidth={1.5} />
              </span>
              <p className="text-[14px] font-semibold text-black">
                No transcription available yet!
              </p>
              <p className="text-[12px] text-black/50">
                Your conversation transcripts will appear here.
              </p>
            </div>
          ) : (
            segments.map((segment) => {
              const speaker = speakerOf(segment);
              return (
                <div key={segment.id} className="mb-3" data-caption>
                  <div className="text-[12px] font-semibold" style={{ color: speaker.color }}>
                    {speaker.name}
                  </div>
                  <p className="select-text text-[13px] leading-5 text-black/80">{segment.text}</p>
                </div>
              );
            })
          )}
        </div>
        {!following && segments.length > 0 && (
          <button
            type="button"
            title="Scroll to bottom"
            aria-label="Scroll to bottom"
            className="absolute bottom-3 right-3 flex h-8 w-8 items-center justify-center rounded-full bg-black text-white shadow"
            onClick={() => {
              setFollowing(true);
              body.current?.scrollTo({ top: body.current.scrollHeight, behavior: 'smooth' });
            }}
          >
            <ArrowDown size={14} />
          </button>
        )}
      </div>
    </div>
  );
}
