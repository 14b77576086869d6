// A task as the e-mail, message or reminder the service drafted: adjust a message or
// reminder and its due time, copy it, open its recording, or send it to a connected service.
import { Copy, Loader2, Pencil, X } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import type { DefaultProviders } from '../../../lib/action-items/action-icons';
import type { TaskCard, TaskType } from '../../../lib/action-items/types';
import {
  INTEGRATION_PROVIDERS,
  PROVIDER_LOGOS,
  PROVIDER_NAMES,
  type IntegrationProvider,
} from '../../../lib/integrations/providers';
import { toastError, toastSuccess } from '../../../lib/toast';
import { copyToClipboard } from '../../../platform/clipboard';
import { useIntegrationStatuses } from '../hooks/useIntegrationStatuses';
import { formatDueDate, localDateTimeToIso, toLocalDateTimeText } from '../model/due-dates';
import { copyTextOf, withDueLine } from '../model/task-text';
import { ActionIcon } from './ActionIcon';
import { DateTimePicker } from './DateTimePicker';

export interface ExportDetails {
  destinationApp: IntegrationProvider;
  exportChannel: 'integration_export';
}

export interface TaskReviewPanelProps {
  action: TaskCard;
  onClose: () => void;
  onOpenRecording: (recordingId: string) => void;
  onActionExported: (card: TaskCard, details: ExportDetails) => void;
  onUpdateDueDate: (id: string, dueDate: string | null) => void;
  defaultProviderByCategory: DefaultProviders;
  variant?: 'modal' | 'side';
}

const TYPE_STYLES: Record<TaskType, { label: string; className: string }> = {
  draft_email: { label: 'Email', className: 'bg-[#E3EEFF] text-[#1F5FCC]' },
  send_message: { label: 'Message', className: 'bg-[#E1F6E8] text-[#187A3F]' },
  create_reminder: { label: 'Reminder', className: 'bg-[#FFF1D6] text-[#A15C00]' },
};

function priorityLabel(priority: string): string {
  const lower = priority.toLowerCase();
  return `${lower.charAt(0).toUpperCase()}${lower.slice(1)} Priority`;
}

interface Draft {
  forId: string;
  editingMessage: boolean;
  editingReminder: boolean;
  message: string;
  reminderTitle: string;
  messageDue: string;
  reminderDue: string;
}

/** The task's own values: what the fields show while their switch is off. */
function draftOf(card: TaskCard): Draft {
  return {
    forId: card.id,
    editingMessage: false,
    editingReminder: false,
    message: card.payload?.message?.body ?? '',
    reminderTitle: card.payload?.reminder?.title || card.title,
    messageDue: toLocalDateTimeText(card.dueDate),
    reminderDue: toLocalDateTimeText(card.dueDate ?? card.payload?.reminder?.dueDateTime),
  };
}

function Chip({ children, className }: { children: ReactNode; className: string }) {
  return (
    <span className={`rounded-full px-2.5 py-0.5 text-[12px] font-medium ${className}`}>
      {children}
    </span>
  );
}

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

export function TaskReviewPanel({
  action,
  onClose,
  onOpenRecording,
  onActionExported,
  onUpdateDueDate,
  defaultProviderByCategory,
  variant = 'modal',
}: TaskReviewPanelProps) {
  const navigate = useNavigate();
  const statuses = useIntegrationStatuses();
  const [stored, setDraft] = useState(() => draftOf(action));
  // Another task resets the switches; a switched-off field shows the task's own value.
  const fresh = draftOf(action);
  const draft = stored.forId === action.id ? stored : fresh;
  if (stored.forId !== action.id) setDraft(fresh);
  const message = draft.editingMessage ? draft.message : fresh.message;
  const reminderTitle = draft.editingReminder ? draft.reminderTitle : fresh.reminderTitle;
  const messageDue = draft.editingMessage ? draft.messageDue : fresh.messageDue;
  const reminderDue = draft.editingReminder ? draft.reminderDue : fresh.reminderDue;
  const [exportingTo, setExportingTo] = useState<IntegrationProvider | null>(null);

  const change = (next: Partial<Draft>) => setDraft({ ...draft, ...next });
  const toggle = (switchName: 'editingMessage' | 'editingReminder') =>
    setDraft(draft[switchName] ? { ...fresh, forId: action.id } : { ...fresh, [switchName]: true });

  const changeDue = (field: 'messageDue' | 'reminderDue', value: string) => {
    change({ [field]: value });
    onUpdateDueDate(action.id, value ? localDateTimeToIso(value) : null);
  };

  const chipDue =
    action.type === 'create_reminder'
      ? reminderDue
      : action.type === 'send_message'
        ? messageDue
        : action.dueDate;

  const copy = async () => {
    const text =
      action.type === 'create_reminder'
        ? withDueLine(reminderTitle, formatDueDate(reminderDue))
        : action.type === 'send_message'
          ? withDueLine(message, formatDueDate(messageDue))
          : copyTextOf(action);
    const outcome = await copyToClipboard(text);
    if (outcome === 'copied') toastSuccess('Copied');
    else if (outcome === 'unavailable') toastError('Copy not available');
    else toastError('Unable to copy');
  };

  const exportTo = async (provider: IntegrationProvider) => {
    setExportingTo(provider);
    try {
      const result = await statuses.exportToProvider(provider, [action.id]);
      if (!result.success) {
        toastError(result.error || 'Export failed');
        return;
      }
      toastSuccess(`Exported to ${PROVIDER_NAMES[provider]}`);
      onActionExported(action, { destinationApp: provider, exportChannel: 'integration_export' });
      if (variant === 'modal') onClose();
    } finally {
      setExportingTo(null);
    }
  };

  const connected = INTEGRATION_PROVIDERS.filter((provider) => statuses[provider]);
  const type = TYPE_STYLES[action.type];
  const email = action.payload?.email;
  const emailRows = (
    [
      ['To', email?.to],
      ['CC', email?.cc],
      ['Subject', email?.subject],
    ] as const
  ).filter(([, text]) => !!text);
  const dueText = formatDueDate(chipDue);

  const content = (
    <div className="flex flex-col gap-5">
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

      <section className="rounded-2xl bg-[#F7F7F7] p-4">
        {action.type === 'draft_email' && (
          <>
            <CardHeading title="Draft Email" copyLabel="Copy email" onCopy={() => void copy()} />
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
        )}
        {action.type === 'send_message' && (
          <>
            <CardHeading
              title="Message"
              copyLabel="Copy message"
              onCopy={() => void copy()}
              editLabel="Edit message"
              editing={draft.editingMessage}
              onToggleEdit={() => toggle('editingMessage')}
            />
            {draft.editingMessage ? (
              <div className="flex flex-col gap-2">
                <textarea
                  aria-label="Message"
                  rows={4}
                  value={message}
                  onChange={(event) => change({ message: event.target.value })}
                  className="w-full resize-none rounded-xl border border-[#E0E0E0] bg-white p-3 text-[14px]"
                />
                <DateTimePicker
                  value={messageDue}
                  onChange={(value) => changeDue('messageDue', value)}
                  placeholder="Due date & time (optional)"
                />
              </div>
            ) : (
              <>
                <p className="whitespace-pre-wrap text-[14px] leading-5 text-[#111111]">
                  {message || 'No message body provided.'}
                </p>
                {formatDueDate(messageDue) && (
                  <p className="mt-2 text-[13px] text-[#777777]">
                    Due: {formatDueDate(messageDue)}
                  </p>
                )}
              </>
            )}
          </>
        )}
        {action.type === 'create_reminder' && (
          <>
            <CardHeading
              title="Reminder"
              copyLabel="Copy reminder"
              onCopy={() => void copy()}
              editLabel="Edit reminder"
              editing={draft.editingReminder}
              onToggleEdit={() => toggle('editingReminder')}
            />
            {draft.editingReminder ? (
              <div className="flex flex-col gap-2">
                <input
                  aria-label="Reminder title"
                  value={reminderTitle}
                  onChange={(event) => change({ reminderTitle: event.target.value })}
                  className="h-10 w-full rounded-xl border border-[#E0E0E0] bg-white px-3 text-[14px]"
                />
                <DateTimePicker
                  value={reminderDue}
                  onChange={(value) => changeDue('reminderDue', value)}
                />
              </div>
            ) : (
              <>
                <p className="text-[14px] leading-5 text-[#111111]">{reminderTitle}</p>
                {formatDueDate(reminderDue) && (
                  <p className="mt-2 text-[13px] text-[#777777]">
                    Due: {formatDueDate(reminderDue)}
                  </p>
                )}
              </>
            )}
          </>
        )}
      </section>

      {!statuses.statusLoading &&
        (connected.length > 0 ? (
          <section>
            <h4 className="mb-2 text-[13px] font-semibold text-[#555555]">Export to</h4>
            <div className="flex flex-wrap gap-2">
              {connected.map((provider) => (
                <button
                  key={provider}
                  type="button"
                  disabled={exportingTo !== null}
                  onClick={() => void exportTo(provider)}
                  className="flex h-9 items-center gap-2 rounded-full border border-[#E0E0E0] px-3 text-[13px] font-medium enabled:hover:bg-[#F7F7F7] disabled:opacity-60"
                >
                  {exportingTo === provider ? (
                    <Loader2 aria-hidden className="h-4 w-4 animate-spin" />
                  ) : (
                    <img src={PROVIDER_LOGOS[provider]} alt="" className="h-4 w-4 rounded" />
                  )}
                  {PROVIDER_NAMES[provider]}
                </button>
              ))}
            </div>
          </section>
        ) : (
          <button
            type="button"
            onClick={() => {
              onClose();
              void navigate('/app/settings/integrations');
            }}
            className="self-start text-[13px] font-medium text-[#1F5FCC] hover:underline"
          >
            Connect integrations in Settings
          </button>
        ))}
    </div>
  );

  const heading = (
    <div className="flex items-center justify-between">
      <h2 className="text-[15px] font-semibold text-[#111111]">Review</h2>
      <button
        type="button"
        aria-label="Close"
        onClick={onClose}
        className="flex h-8 w-8 items-center justify-center rounded-lg text-[#555555] hover:bg-[#F2F2F2]"
      >
        <X aria-hidden className="h-4 w-4" />
      </button>
    </div>
  );

  if (variant === 'side') {
    return (
      <div className="flex h-full flex-col" data-review-variant="side">
        <div className="px-5 pb-3 pt-4">{heading}</div>
        <div className="min-h-0 flex-1 overflow-y-auto px-5 pb-6">{content}</div>
      </div>
    );
  }
  return (
    <div
      className="fixed inset-0 z-40 flex items-end justify-center sm:items-center"
      data-review-variant="modal"
    >
      <div
        aria-hidden
        onClick={onClose}
        className="absolute inset-0 bg-black/30 backdrop-blur-sm"
      />
      <div
        role="dialog"
        aria-label="Review"
        className="relative flex max-h-[85vh] w-full flex-col rounded-t-3xl bg-white shadow-2xl sm:w-[480px] sm:rounded-3xl"
      >
        <div className="px-5 pb-3 pt-4">{heading}</div>
        <div className="min-h-0 flex-1 overflow-y-auto px-5 pb-6">{content}</div>
      </div>
    </div>
  );
}
