import { Minus, Plus } from 'lucide-react';
import { zoomIn, zoomOut, zoomPercent } from '../model/viewer-transform';

const BUTTON =
  'flex h-8 w-8 items-center justify-center rounded-md text-[#111111] hover:bg-[#F3F4F6]';

export function ZoomControls({
  level,
  onChange,
}: {
  level: number;
  onChange: (level: number) => void;
}) {
  return (
    <div className="flex items-center gap-1 rounded-lg border border-[#E5E7EB] bg-white p-1 shadow-sm">
      <button
        type="button"
        aria-label="Zoom Out"
        className={BUTTON}
        onClick={() => onChange(zoomOut(level))}
      >
        <Minus aria-hidden className="h-4 w-4" />
      </button>
      <span aria-label="Current zoom" className="w-12 text-center text-[13px] tabular-nums">
        {zoomPercent(level)}
      </span>
      <button
        type="button"
        aria-label="Zoom In"
        className={BUTTON}
        onClick={() => onChange(zoomIn(level))}
      >
        <Plus aria-hidden className="h-4 w-4" />
      </button>
    </div>
  );
}
