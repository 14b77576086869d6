// The filter's month calendar: picking a day selects it, picking it again clears it.
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { dateKey, monthGrid, monthTitle, stepMonth, WEEKDAY_LABELS } from '../model/calendar';

export function FilterCalendar({
  selectedDate,
  onSelect,
}: {
  selectedDate: string | null;
  onSelect: (date: string | null) => void;
}) {
  const now = new Date();
  const [shown, setShown] = useState({ year: now.getFullYear(), monthIndex: now.getMonth() });
  const today = dateKey(now.getFullYear(), now.getMonth(), now.getDate());
  const step = (by: -1 | 1) =>
    setShown((current) => stepMonth(current.year, current.monthIndex, by));

  return (
    <div className="w-[252px] select-none" data-testid="filter-calendar">
      <div className="mb-2 flex items-center justify-between">
        <button
          type="button"
          aria-label="Previous month"
          onClick={() => step(-1)}
          className="rounded-md p-1 hover:bg-[#F5F5F5]"
        >
          <ChevronLeft aria-hidden className="h-4 w-4" />
        </button>
        <span className="text-[13px] font-semibold text-[#111111]">
          {monthTitle(shown.year, shown.monthIndex)}
        </span>
        <button
          type="button"
          aria-label="Next month"
          onClick={() => step(1)}
          className="rounded-md p-1 hover:bg-[#F5F5F5]"
        >
          <ChevronRight aria-hidden className="h-4 w-4" />
        </button>
      </div>
      <div className="grid grid-cols-7 gap-0.5 text-center">
        {WEEKDAY_LABELS.map((label) => (
          <span key={label} className="py-1 text-[11px] font-medium text-[#8A8A8A]">
            {label}
          </span>
        ))}
        {monthGrid(shown.year, shown.monthIndex).map((cell) => {
          const selected = cell.date === selectedDate;
          const isToday = cell.inMonth && cell.date === today;
          const look = selected
            ? 'bg-[#111111] text-white'
            : isToday
              ? 'bg-[#EDEDED] font-bold text-[#111111]'
              : cell.inMonth
                ? 'text-[#111111] hover:bg-[#F5F5F5]'
                : 'text-[#C4C4C4] hover:bg-[#F5F5F5]';
          return (
            <button
              key={cell.date}
              type="button"
              aria-label={cell.date}
              aria-pressed={selected}
              onClick={() => onSelect(selected ? null : cell.date)}
              className={`h-8 rounded-md text-[12px] ${look}`}
            >
              {cell.day}
            </button>
          );
        })}
      </div>
    </div>
  );
}
