// Five small bars that rise and fall while recording and stand still, grey, while paused.
const BARS = [
  { height: 6, color: '#6B8AFF', delay: 0 },
  { height: 12, color: '#A78BFA', delay: 0.1 },
  { height: 16, color: '#EC4899', delay: 0.15 },
  { height: 12, color: '#F472B6', delay: 0.2 },
  { height: 6, color: '#F97316', delay: 0.25 },
];

export function ActivityBars({ paused }: { paused: boolean }) {
  return (
    <span
      className="flex h-4 items-center gap-[2px] px-1"
      aria-hidden
      data-activity={paused ? 'paused' : 'live'}
    >
      {BARS.map((bar) => (
        <span
          key={bar.color}
          className="w-[2px] rounded-full"
          style={{
            height: bar.height,
            background: paused ? '#6B7280' : bar.color,
            opacity: paused ? 0.5 : 1,
            transform: paused ? 'scaleY(0.5)' : undefined,
            animation: paused ? 'none' : `overlay-activity 0.8s ease-in-out ${bar.delay}s infinite`,
          }}
        />
      ))}
    </span>
  );
}
