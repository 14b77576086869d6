// An empty list's picture, title and optional text and action. The picture is drawn here
// (a checklist whose lines fill in and fade, on a loop) so nothing is fetched to show it.
import type { ReactNode } from 'react';
import './animated-empty-state.css';

export function AnimatedEmptyState({
  title,
  description,
  action,
  width = 140,
  height = 140,
}: {
  title: string;
  description?: string;
  action?: ReactNode;
  width?: number;
  height?: number;
}) {
  return (
    <div className="flex flex-col items-center gap-2 py-12 text-center">
      <svg
        aria-hidden
        className="empty-checklist"
        width={width}
        height={height}
        viewBox="0 0 140 140"
        fill="none"
      >
        <rect x="28" y="18" width="84" height="104" rx="14" fill="#F4F5F7" stroke="#E4E7EC" />
        {[0, 1, 2].map((row) => (
          <g key={row} className="empty-checklist-row" style={{ animationDelay: `${row * 0.45}s` }}>
            <rect
              x="42"
              y={40 + row * 26}
              width="14"
              height="14"
              rx="4"
              stroke="#98A2B3"
              strokeWidth="2"
            />
            <path
              className="empty-checklist-tick"
              d={`M45 ${47 + row * 26} l3 3 l6 -6`}
              stroke="#12B76A"
              strokeWidth="2.2"
              strokeLinecap="round"
              strokeLinejoin="round"
            />
            <rect x="64" y={44 + row * 26} width="34" height="6" rx="3" fill="#D0D5DD" />
          </g>
        ))}
      </svg>
      <p className="text-[16px] font-semibold text-[#111111]">{title}</p>
      {description && <p className="max-w-[320px] text-[14px] text-[#777777]">{description}</p>}
      {action}
    </div>
  );
}
