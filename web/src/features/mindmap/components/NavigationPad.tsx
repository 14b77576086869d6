// Arrow buttons that move the view; the map moves the opposite way to the arrow.
import { ChevronDown, ChevronLeft, ChevronRight, ChevronUp } from 'lucide-react';
import { VIEWER } from '../model/constants';

const STEP = VIEWER.navigationMoveDistance;

const ARROWS = [
  { label: 'Move up', Icon: ChevronUp, place: 'col-start-2', move: [0, STEP] },
  { label: 'Move left', Icon: ChevronLeft, place: 'col-start-1 row-start-2', move: [STEP, 0] },
  { label: 'Move right', Icon: ChevronRight, place: 'col-start-3 row-start-2', move: [-STEP, 0] },
  { label: 'Move down', Icon: ChevronDown, place: 'col-start-2 row-start-3', move: [0, -STEP] },
] as const;

export function NavigationPad({ onPan }: { onPan: (dx: number, dy: number) => void }) {
  return (
    <div className="grid grid-cols-3 grid-rows-3 gap-0.5 rounded-lg border border-[#E5E7EB] bg-white p-1 shadow-sm">
      {ARROWS.map(({ label, Icon, place, move: [dx, dy] }) => (
        <button
          key={label}
          type="button"
          aria-label={label}
          className={`flex h-8 w-8 items-center justify-center rounded-md bg-white text-[#111111] hover:bg-[#F3F4F6] ${place}`}
          onClick={() => onPan(dx, dy)}
        >
          <Icon aria-hidden className="h-4 w-4" />
        </button>
      ))}
    </div>
  );
}
