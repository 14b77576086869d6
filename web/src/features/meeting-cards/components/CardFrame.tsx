// The white card both meeting cards share: swipe to dismiss, the round dismiss button
// that appears under the pointer, and the countdown bar along the bottom.
import { X } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import type { Swipe } from '../hooks/useSwipe';
import { cardOpacity, MOTION, SETTLE_MS } from '../model/swipe';

interface CardFrameProps {
  swipe: Pick<Swipe, 'offset' | 'animating' | 'handlers'>;
  bindCard: Swipe['bindCard'];
  /** The countdown's remaining share, 0 to 1. */
  remaining: number;
  onDismiss: () => void;
  children: ReactNode;
}

export function CardFrame({ swipe, bindCard, remaining, onDismiss, children }: CardFrameProps) {
  const [hovered, setHovered] = useState(false);
  const motion = swipe.animating
    ? `transform ${SETTLE_MS}ms ${MOTION}, opacity ${SETTLE_MS}ms ${MOTION}`
    : 'none';
  return (
    <div
      ref={bindCard}
      data-card
      className="relative m-1 touch-none select-none"
      style={{
        transform: `translateX(${swipe.offset}px)`,
        opacity: cardOpacity(swipe.offset),
        transition: motion,
      }}
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
      {...swipe.handlers}
    >
      <div className="overflow-hidden rounded-2xl border border-[rgba(165,165,165,0.20)] bg-white shadow-[0_4px_16px_rgba(0,0,0,0.10)]">
        {children}
        <div className="h-1 bg-black/[0.06]" data-countdown-track>
          <div
            data-countdown-bar
            className="h-full bg-black transition-[width] duration-1000 ease-linear"
            style={{ width: `${Math.max(0, Math.min(1, remaining)) * 100}%` }}
          />
        </div>
      </div>
      <button
        type="button"
        aria-label="Dismiss"
        className={`absolute -left-1 -top-1 flex h-5 w-5 items-center justify-center rounded-full border border-black/10 bg-white text-neutral-600 shadow transition-opacity ${
          hovered ? 'opacity-100' : 'pointer-events-none opacity-0'
        }`}
        onPointerDown={(event) => event.stopPropagation()}
        onClick={onDismiss}
      >
        <X size={12} strokeWidth={2.5} />
      </button>
    </div>
  );
}

/** The app's icon in its small bordered box. */
export function CardIcon() {
  return (
    <div className="flex h-8 w-8 shrink-0 items-center justify-center rounded-lg border border-black/10">
      <img src="/tolvek_icon.png" alt="" width={25} height={25} draggable={false} />
    </div>
  );
}

export function CardButton({
  children,
  onClick,
  onPointerDown,
}: {
  children: ReactNode;
  onClick: () => void;
  onPointerDown?: (event: React.PointerEvent) => void;
}) {
  return (
    <button
      type="button"
      className="flex h-8 shrink-0 items-center gap-1.5 rounded-full bg-[#191919] px-3.5 font-['Inter_Display',Inter,sans-serif] text-[13px] font-medium text-white hover:bg-[#2c2c2e]"
      onPointerDown={onPointerDown}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
