// "Previous meetings in this series": the earlier meetings of a recurring meeting, folded
// away until asked for.
import { useState } from 'react';
import { Link } from 'react-router';
import {
  previousMeetingCard,
  previousMeetingsCount,
  type PreviousMeeting,
} from '../model/previous-meetings';

export function PreviousMeetings({ meetings }: { meetings: PreviousMeeting[] }) {
  const [shown, setShown] = useState(false);
  if (meetings.length === 0) return null;
  return (
    <section
      aria-label="Previous meetings in this series"
      className="mt-4 rounded-xl border border-[#EDEDED] bg-[#FAFAFA] px-4 py-3"
    >
      <div className="flex items-center justify-between gap-3">
        <div>
          <h2 className="text-[13px] font-semibold text-[#111111]">
            Previous meetings in this series
          </h2>
          <p className="text-[12px] text-[#6B6B6B]">{previousMeetingsCount(meetings.length)}</p>
        </div>
        <button
          type="button"
          aria-expanded={shown}
          onClick={() => setShown((value) => !value)}
          className="rounded-md px-2 py-1 text-[12px] font-medium text-[#4F46E5] hover:bg-[#EEF2FF]"
        >
          {shown ? 'Hide' : 'Show'}
        </button>
      </div>
      {shown && (
        <ul className="mt-3 flex flex-col gap-3">
          {meetings.map((meeting, index) => {
            const card = previousMeetingCard(meeting, index);
            return (
              <li
                key={card.recordingId ?? index}
                className="rounded-lg border border-[#EDEDED] bg-white px-4 py-3 text-[13px]"
              >
                <div className="flex items-start justify-between gap-3">
                  <div className="min-w-0">
                    <h3 className="font-semibold text-[#111111]">{card.title}</h3>
                    <p className="text-[12px] text-[#6B6B6B]">{card.date}</p>
                    {card.ends && <p className="text-[12px] text-[#6B6B6B]">Ends {card.ends}</p>}
                    {card.recordingTitle && (
                      <p className="text-[12px] text-[#6B6B6B]">Recording: {card.recordingTitle}</p>
                    )}
                    {card.recorded && (
                      <p className="text-[12px] text-[#6B6B6B]">Recorded: {card.recorded}</p>
                    )}
                  </div>
                  {card.recordingId && (
                    <Link
                      to={`/app/recordings/${encodeURIComponent(card.recordingId)}`}
                      className="shrink-0 rounded-md border border-[#E5E5E5] px-2.5 py-1 text-[12px] font-medium text-[#111111] hover:bg-[#F5F5F5]"
                    >
                      Open
                    </Link>
                  )}
                </div>
                {card.summary && (
                  <div className="mt-2">
                    <h4 className="text-[12px] font-semibold text-[#111111]">Summary</h4>
                    <p className="whitespace-pre-line text-[#444444]">{card.summary}</p>
                  </div>
                )}
                {card.actionItems.length > 0 && (
                  <div className="mt-2">
                    <h4 className="text-[12px] font-semibold text-[#111111]">Action items</h4>
                    <ul className="list-disc pl-5 text-[#444444]">
                      {card.actionItems.map((item, itemIndex) => (
                        <li key={itemIndex}>{item}</li>
                      ))}
                    </ul>
                  </div>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
