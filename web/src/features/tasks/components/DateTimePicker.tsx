// A local date and time ("YYYY-MM-DDTHH:MM") chosen from a month view and a 12-hour clock.
// The popup lives in the page's top layer so that scrolling sheets cannot clip it.
import { CalendarDays, ChevronLeft, ChevronRight, X } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import {
  formatPickerValue,
  monthCells,
  parsePickerValue,
  to12Hour,
  to24Hour,
  type Meridiem,
} from '../model/calendar';
import { formatDueDate } from '../model/due-dates';
import { MONTH_NAMES } from '../../../lib/month-names';

const POPUP_WIDTH = 340;
const UNMEASURED_HEIGHT = 420;
const EDGE = 8;
const GAP = 6;
const WEEKDAYS = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'];
const HOURS = Array.from({ length: 12 }, (_, index) => index + 1);
const MINUTES = Array.from({ length: 60 }, (_, index) => index);

export interface DateTimePickerProps {
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
}

interface ViewState {
  year: number;
  month: number;
  hour: number;
  minute: number;
  meridiem: Meridiem;
}

function viewOf(value: string, now: Date): ViewState {
  const parts = parsePickerValue(value);
  if (parts) return { ...parts, ...to12Hour(parts.hour) };
  return { year: now.getFullYear(), month: now.getMonth(), minute: 0, ...to12Hour(now.getHours()) };
}

/** Keeps the popup beside its button while the window resizes or anything scrolls. */
function usePopupPlacement(
  open: boolean,
  anchor: RefObject<HTMLElement | null>,
  popupRef: RefObject<HTMLElement | null>,
) {
  useLayoutEffect(() => {
    const popup = popupRef.current;
    if (!open || !popup) return;
    const place = () => {
      if (!anchor.current) return;
      const box = anchor.current.getBoundingClientRect();
      const height = popup.offsetHeight || UNMEASURED_HEIGHT;
      const above = box.top - GAP;
      const below = window.innerHeight - box.bottom - GAP;
      const top = above > height || above > below ? box.top - GAP - height : box.bottom + GAP;
      const left = Math.min(box.left, window.innerWidth - POPUP_WIDTH - EDGE);
      popup.style.left = `${Math.max(EDGE, left)}px`;
      popup.style.top = `${Math.max(EDGE, Math.min(top, window.innerHeight - height - EDGE))}px`;
    };
    place();
    window.addEventListener('resize', place);
    window.addEventListener('scroll', place, true);
    return () => {
      window.removeEventListener('resize', place);
      window.removeEventListener('scroll', place, true);
    };
  }, [open, anchor, popupRef]);
}

export function DateTimePicker({
  value,
  onChange,
  placeholder = 'Pick date & time',
}: DateTimePickerProps) {
  const [open, setOpen] = useState(false);
  const [view, setView] = useState(() => viewOf(value, new Date()));
  const [shownValue, setShownValue] = useState(value);
  const anchor = useRef<HTMLDivElement>(null);
  const popup = useRef<HTMLDivElement>(null);
  usePopupPlacement(open, anchor, popup);

  // The month and the clock follow the value whenever it changes.
  if (shownValue !== value) {
    setShownValue(value);
    setView(viewOf(value, new Date()));
  }

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!anchor.current?.contains(target) && !popup.current?.contains(target)) setOpen(false);
    };
    document.addEventListener('pointerdown', onPointer, true);
    return () => document.removeEventListener('pointerdown', onPointer, true);
  }, [open]);

  const chosen = parsePickerValue(value);
  const now = new Date();
  const hour24 = to24Hour(view.hour, view.meridiem);

  const chooseDay = (year: number, month: number, day: number) =>
    onChange(formatPickerValue({ year, month, day, hour: hour24, minute: view.minute }));

  const changeTime = (next: Partial<Pick<ViewState, 'hour' | 'minute' | 'meridiem'>>) => {
    const time = { ...view, ...next };
    setView(time);
    if (!chosen) return;
    onChange(
      formatPickerValue({
        ...chosen,
        hour: to24Hour(time.hour, time.meridiem),
        minute: time.minute,
      }),
    );
  };

  const clear = () => {
    onChange('');
    setOpen(false);
  };

  const moveMonth = (step: number) => {
    const first = new Date(view.year, view.month + step, 1);
    setView({ ...view, year: first.getFullYear(), month: first.getMonth() });
  };

  return (
    <div ref={anchor} className="relative w-full">
      <div className="flex h-10 w-full items-center rounded-xl border border-[#E0E0E0] bg-white text-[14px]">
        <button
          type="button"
          aria-haspopup="dialog"
          aria-expanded={open}
          onClick={() => setOpen((shown) => !shown)}
          className="flex h-full min-w-0 flex-1 items-center gap-2 px-3 text-left"
        >
          <CalendarDays aria-hidden className="h-4 w-4 shrink-0 text-[#777777]" />
          <span className={`truncate ${value ? 'text-[#111111]' : 'text-[#999999]'}`}>
            {(value && formatDueDate(value)) || placeholder}
          </span>
        </button>
        {value && (
          <span
            role="button"
            tabIndex={0}
            aria-label="Clear date"
            onClick={clear}
            onKeyDown={(event) => {
              if (event.key === 'Enter' || event.key === ' ') {
                event.preventDefault();
                clear();
              }
            }}
            className="mr-2 flex h-6 w-6 cursor-pointer items-center justify-center rounded-md text-[#777777] hover:bg-[#F2F2F2]"
          >
            <X aria-hidden className="h-3.5 w-3.5" />
          </span>
        )}
      </div>
      {open &&
        createPortal(
          <div
            ref={popup}
            role="dialog"
            aria-label="Choose date and time"
            style={{ width: POPUP_WIDTH, left: -9999, top: -9999 }}
            className="fixed z-[60] rounded-2xl border border-[#E5E5E5] bg-white p-4 shadow-xl"
          >
            <div className="mb-3 flex items-center justify-between">
              <button
                type="button"
                aria-label="Previous month"
                onClick={() => moveMonth(-1)}
                className="flex h-8 w-8 items-center justify-center rounded-lg hover:bg-[#F2F2F2]"
              >
                <ChevronLeft aria-hidden className="h-4 w-4" />
              </button>
              <span className="text-[14px] font-semibold text-[#111111]">
                {MONTH_NAMES[view.month]} {view.year}
              </span>
              <button
                type="button"
                aria-label="Next month"
                onClick={() => moveMonth(1)}
                className="flex h-8 w-8 items-center justify-center rounded-lg hover:bg-[#F2F2F2]"
              >
                <ChevronRight aria-hidden className="h-4 w-4" />
              </button>
            </div>
            <div className="grid grid-cols-7 gap-1 text-center" role="grid">
              {WEEKDAYS.map((name) => (
                <span key={name} className="pb-1 text-[12px] font-medium text-[#999999]">
                  {name}
                </span>
              ))}
              {monthCells(view.year, view.month).map((cell) => {
                const isChosen =
                  cell.inMonth &&
                  chosen?.year === cell.year &&
                  chosen.month === cell.month &&
                  chosen.day === cell.day;
                const isToday =
                  cell.year === now.getFullYear() &&
                  cell.month === now.getMonth() &&
                  cell.day === now.getDate();
                return (
                  <button
                    key={`${cell.year}-${cell.month}-${cell.day}`}
                    type="button"
                    role="gridcell"
                    data-day={cell.inMonth ? cell.day : undefined}
                    aria-selected={isChosen}
                    disabled={!cell.inMonth}
                    onClick={() => chooseDay(cell.year, cell.month, cell.day)}
                    className={`h-9 rounded-lg text-[13px] ${
                      isChosen
                        ? 'bg-black text-white'
                        : cell.inMonth
                          ? 'text-[#111111] hover:bg-[#F2F2F2]'
                          : 'text-[#C8C8C8]'
                    } ${isToday ? 'font-bold' : ''}`}
                  >
                    {cell.day}
                  </button>
                );
              })}
            </div>
            <div className="mt-3 flex items-center gap-2 border-t border-[#EEEEEE] pt-3">
              <span className="text-[13px] text-[#555555]">Time</span>
              <select
                aria-label="Hour"
                value={view.hour}
                onChange={(event) => changeTime({ hour: Number(event.target.value) })}
                className="h-8 rounded-lg border border-[#E0E0E0] px-1 text-[13px]"
              >
                {HOURS.map((hour) => (
                  <option key={hour} value={hour}>
                    {hour}
                  </option>
                ))}
              </select>
              <span>:</span>
              <select
                aria-label="Minute"
                value={view.minute}
                onChange={(event) => changeTime({ minute: Number(event.target.value) })}
                className="h-8 rounded-lg border border-[#E0E0E0] px-1 text-[13px]"
              >
                {MINUTES.map((minute) => (
                  <option key={minute} value={minute}>
                    {String(minute).padStart(2, '0')}
                  </option>
                ))}
              </select>
              <div
                className="ml-auto flex rounded-lg bg-[#F2F2F2] p-0.5"
                role="group"
                aria-label="AM or PM"
              >
                {(['AM', 'PM'] as const).map((meridiem) => (
                  <button
                    key={meridiem}
                    type="button"
                    aria-pressed={view.meridiem === meridiem}
                    onClick={() => changeTime({ meridiem })}
                    className={`h-7 rounded-md px-2 text-[12px] font-medium ${
                      view.meridiem === meridiem ? 'bg-white shadow-sm' : 'text-[#777777]'
                    }`}
                  >
                    {meridiem}
                  </button>
                ))}
              </div>
            </div>
            <div className="mt-3 flex items-center justify-between">
              <button
                type="button"
                onClick={clear}
                className="h-8 rounded-lg px-2.5 text-[13px] text-[#555555] hover:bg-[#F2F2F2]"
              >
                Clear
              </button>
              <div className="flex gap-2">
                <button
                  type="button"
                  onClick={() => {
                    const today = new Date();
                    setView({ ...view, year: today.getFullYear(), month: today.getMonth() });
                    chooseDay(today.getFullYear(), today.getMonth(), today.getDate());
                  }}
                  className="h-8 rounded-lg bg-[#F2F2F2] px-3 text-[13px] font-medium hover:bg-[#E8E8E8]"
                >
                  Today
                </button>
                <button
                  type="button"
                  onClick={() => setOpen(false)}
                  className="h-8 rounded-lg bg-black px-3 text-[13px] font-medium text-white"
                >
                  Done
                </button>
              </div>
            </div>
          </div>,
          document.body,
        )}
    </div>
  );
}
