// The overlay's pill: open the app, activity, pause or resume, stop, the transcript
// toggle and the drag handle. Buttons never start a drag.
import { ChevronDown, ChevronUp, GripVertical, Pause, Play, Square } from 'lucide-react';
import type { PointerEvent, ReactNode, Ref } from 'react';
import { ActivityBars } from './ActivityBars';

const keepPress = (event: PointerEvent) => event.stopPropagation();

// The pointer meets a control, never the icon inside it: the desktop's tooltip for a
// control stays up only while the pointer is inside the element the pointer is on, and an
// icon's strokes are a pixel or two wide, so a pointer at rest on a stroke's edge lost
// the tooltip as soon as it was asked for.
const WHOLE_CONTROL = '[&_*]:pointer-events-none';

function BarButton({
  label,
  onClick,
  children,
  className = '',
}: {
  label: string;
  onClick: () => void;
  children: ReactNode;
  className?: string;
}) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      className={`flex h-6 w-6 items-center justify-center rounded-full text-white/90 hover:bg-white/15 ${WHOLE_CONTROL} ${className}`}
      onPointerDown={keepPress}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

export interface ControlBarProps {
  barRef: Ref<HTMLDivElement>;
  paused: boolean;
  transcriptOpen: boolean;
  onOpenApp: () => void;
  onPauseOrResume: () => void;
  onStop: () => void;
  onToggleTranscript: () => void;
  onDragStart: () => void;
}

export function ControlBar({
  barRef,
  paused,
  transcriptOpen,
  onOpenApp,
  onPauseOrResume,
  onStop,
  onToggleTranscript,
  onDragStart,
}: ControlBarProps) {
  return (
    <div
      ref={barRef}
      data-overlay-bar
      className="flex h-8 items-center gap-1 rounded-[99px] px-1 shadow-[inset_0_0_0_1px_rgba(255,255,255,0.14),0_4px_14px_rgba(0,0,0,0.3)]"
      style={{ background: 'linear-gradient(180deg, #35393F 0%, #000000 100%)' }}
    >
      <button
        type="button"
        title="Open Tolvek app"
        aria-label="Open Tolvek app"
        className={`flex h-6 w-6 items-center justify-center rounded-full ${WHOLE_CONTROL}`}
        onPointerDown={keepPress}
        onClick={onOpenApp}
      >
        <img src="/tolvek_icon.png" alt="Tolvek" width={20} height={20} draggable={false} />
      </button>
      <ActivityBars paused={paused} />
      <span className="flex items-center gap-0.5 rounded-full bg-white/10 p-0.5">
        <BarButton label={paused ? 'Resume' : 'Pause'} onClick={onPauseOrResume}>
          {paused ? (
            <Play size={12} fill="currentColor" />
          ) : (
            <Pause size={12} fill="currentColor" />
          )}
        </BarButton>
        <BarButton label="Stop recording" onClick={onStop}>
          <Square size={11} fill="currentColor" />
        </BarButton>
      </span>
      <BarButton
        label={transcriptOpen ? 'Hide transcript' : 'Show transcript'}
        onClick={onToggleTranscript}
      >
        {transcriptOpen ? <ChevronUp size={14} /> : <ChevronDown size={14} />}
      </BarButton>
      <span
        title="Drag to move"
        aria-label="Drag to move"
        role="button"
        className={`flex h-6 w-4 cursor-grab items-center justify-center text-white/50 ${WHOLE_CONTROL}`}
        onPointerDown={onDragStart}
      >
        <GripVertical size={14} />
      </span>
    </div>
  );
}
