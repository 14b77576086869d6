// The drafted content of the reviewed task: an e-mail to read, or a message or reminder
// that its edit switch opens for changes (text and due time). Each has a copy button.
import { Copy, Pencil } from 'lucide-react';
import type { TaskCard } from '../../../../lib/action-items/types';
import type { ReviewDraft } from '../../hooks/useReviewDraft';
import { formatDueDate } from '../../model/due-dates';
import { DateTimePicker } from '../DateTimePicker';

function CardHeading({
  title,
  copyLabel,
  onCopy,
  editLabel,
  editing,
  onToggleEdit,
}: {
  title: string;
  copyLabel: string;
  onCopy: () => void;
  editLabel?: string;
  editing?: boolean;
  onToggleEdit?: () => void;
}) {
  return (
    <div className="mb-3 flex items-center justify-between">
      <h4 className="text-[13px] font-semibold uppercase tracking-wide text-[#777777]">{title}</h4>
      <div className="flex gap-1">
        <button
          type="button"
          aria-label={copyLabel}
          title={copyLabel}
          onClick={onCopy}
          className="flex h-8 w-8 items-center justify-center rounded-lg text-[#555555] hover:bg-[#EDEDED]"
        >
          <Copy aria-hidden className="h-4 w-4" />
        </button>
        {editLabel && (
          <button
            type="button"
            role="switch"
            aria-checked={editing}
            aria-label={editLabel}
            title={editLabel}
            onClick={onToggleEdit}
            className={`flex h-8 w-8 items-center justify-center rounded-lg ${
              editing ? 'bg-black text-white' : 'text-[#555555] hover:bg-[#EDEDED]'
            }`}
          >
            <Pencil aria-hidden className="h-4 w-4" />
          </button>
        )}
      </div>
    </div>
  );
}

function DueLine({ value }: { value: string }) {
  const text = formatDueDate(value);
  return text ? <p className="mt-2 text-[13px] text-[#777777]">Due: {text}</p> : null;
}

function EmailCard({ action, onCopy }: { action: TaskCard; onCopy: () => void }) {
  const email = action.payload?.email;
  const emailRows = (
    [
      ['To', email?.to],
      ['CC', email?.cc],
      ['Subject', email?.subject],
    ] as const
  ).filter(([, text]) => !!text);
  return (
    <>
      <CardHeading title="Draft Email" copyLabel="Copy email" onCopy={onCopy} />
      {emailRows.map(([label, text]) => (
        <p key={label} className="text-[13px] text-[#333333]">
          <span className="mr-2 text-[#888888]">{label}</span>
          {text}
        </p>
      ))}
      {emailRows.length > 0 && email?.body && <hr className="my-3 border-[#E5E5E5]" />}
      <p className="whitespace-pre-wrap text-[14px] leading-5 text-[#111111]">
        {email?.body || 'No email body provided.'}
      </p>
    </>
  );
}

function MessageCard({ draft, onCopy }: { draft: ReviewDraft; onCopy: () => void }) {
  return (
    <>
      <CardHeading
        title="Message"
        copyLabel="Copy message"
        onCopy={onCopy}
        editLabel="Edit message"
        editing={draft.editingMessage}
        onToggleEdit={() => draft.toggle('editingMessage')}
      />
      {draft.editingMessage ? (
        <div className="flex flex-col gap-2">
          <textarea
            aria-label="Message"
            rows={4}
            value={draft.message}
            onChange={(event) => draft.changeText('message', event.target.value)}
            className="w-full resize-none rounded-xl border border-[#E0E0E0] bg-white p-3 text-[14px]"
          />
          <DateTimePicker
            value={draft.messageDue}
            onChange={(value) => draft.changeDue('messageDue', value)}
            placeholder="Due date & time (optional)"
          />
        </div>
      ) : (
        <>
          <p className="whitespace-pre-wrap text-[14px] leading-5 text-[#111111]">
            {draft.message || 'No message body provided.'}
          </p>
          <DueLine value={draft.messageDue} />
        </>
      )}
    </>
  );
}

function ReminderCard({ draft, onCopy }: { draft: ReviewDraft; onCopy: () => void }) {
  return (
    <>
      <CardHeading
        title="Reminder"
        copyLabel="Copy reminder"
        onCopy={onCopy}
        editLabel="Edit reminder"
        editing={draft.editingReminder}
        onToggleEdit={() => draft.toggle('editingReminder')}
      />
      {draft.editingReminder ? (
        <div className="flex flex-col gap-2">
          <input
            aria-label="Reminder title"
            value={draft.reminderTitle}
            onChange={(event) => draft.changeText('reminderTitle', event.target.value)}
            className="h-10 w-full rounded-xl border border-[#E0E0E0] bg-white px-3 text-[14px]"
          />
          <DateTimePicker
            value={draft.reminderDue}
            onChange={(value) => draft.changeDue('reminderDue', value)}
          />
        </div>
      ) : (
        <>
          <p className="text-[14px] leading-5 text-[#111111]">{draft.reminderTitle}</p>
          <DueLine value={draft.reminderDue} />
        </>
      )}
    </>
  );
}

export function ReviewDraftCard({
  action,
  draft,
  onCopy,
}: {
  action: TaskCard;
  draft: ReviewDraft;
  onCopy: () => void;
}) {
  return (
    <section className="rounded-2xl bg-[#F7F7F7] p-4">
      {action.type === 'draft_email' && <EmailCard action={action} onCopy={onCopy} />}
      {action.type === 'send_message' && <MessageCard draft={draft} onCopy={onCopy} />}
      {action.type === 'create_reminder' && <ReminderCard draft={draft} onCopy={onCopy} />}
    </section>
  );
}
