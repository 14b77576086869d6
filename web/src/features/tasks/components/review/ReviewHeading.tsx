// The reviewed task at a glance: its icon, title, kind, due time and priority, and
// the meeting it came from as a link to its recording.
import type { ReactNode } from 'react';
import type { DefaultProviders } from '../../../../lib/action-items/action-icons';
import type { TaskCard, TaskType } from '../../../../lib/action-items/types';
import { formatDueDate } from '../../model/due-dates';
import { ActionIcon } from '../ActionIcon';

const TYPE_STYLES: Record<TaskType, { label: string; className: string }> = {
  draft_email: { label: 'Email', className: 'bg-[#E3EEFF] text-[#1F5FCC]' },
  send_message: { label: 'Message', className: 'bg-[#E1F6E8] text-[#187A3F]' },
  create_reminder: { label: 'Reminder', className: 'bg-[#FFF1D6] text-[#A15C00]' },
};

function priorityLabel(priority: string): string {
  const lower = priority.toLowerCase();
  return `${lower.charAt(0).toUpperCase()}${lower.slice(1)} Priority`;
}

function Chip({ children, className }: { children: ReactNode; className: string }) {
  return (
    <span className={`rounded-full px-2.5 py-0.5 text-[12px] font-medium ${className}`}>
      {children}
    </span>
  );
}

export function ReviewHeading({
  action,
  chipDue,
  defaultProviderByCategory,
  onOpenRecording,
}: {
  action: TaskCard;
  chipDue: string | null | undefined;
  defaultProviderByCategory: DefaultProviders;
  onOpenRecording: (recordingId: string) => void;
}) {
  const type = TYPE_STYLES[action.type];
  const dueText = formatDueDate(chipDue);
  return (
    <>
      <div className="flex items-start gap-3">
        <ActionIcon card={action} defaults={defaultProviderByCategory} />
        <div className="min-w-0 flex-1">
          <h3 className="text-[16px] font-semibold leading-6 text-[#111111]">{action.title}</h3>
          <div className="mt-2 flex flex-wrap gap-1.5">
            <Chip className={type.className}>{type.label}</Chip>
            {dueText && <Chip className="bg-[#F2F2F2] text-[#444444]">{dueText}</Chip>}
            {action.priority && (
              <Chip className="bg-[#F2F2F2] text-[#444444]">{priorityLabel(action.priority)}</Chip>
            )}
          </div>
        </div>
      </div>

      {action.meetingTitle && action.recordingId && (
        <button
          type="button"
          onClick={() => onOpenRecording(action.recordingId!)}
          className="self-start truncate rounded-full border border-[#E5E5E5] px-3 py-1 text-[13px] text-[#333333] hover:bg-[#F7F7F7]"
        >
          {action.meetingTitle}
        </button>
      )}
    </>
  );
}
