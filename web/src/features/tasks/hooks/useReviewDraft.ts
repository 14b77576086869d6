// The review's editing: a message or reminder (and its due time) can be adjusted
// behind its edit switch. Switching off, or reviewing another task, brings back the
// task's own values; a changed due time is saved at once.
import { useState } from 'react';
import type { TaskCard } from '../../../lib/action-items/types';
import { formatDueDate, localDateTimeToIso, toLocalDateTimeText } from '../model/due-dates';
import { copyTextOf, withDueLine } from '../model/task-text';

interface Draft {
  forId: string;
  editingMessage: boolean;
  editingReminder: boolean;
  message: string;
  reminderTitle: string;
  messageDue: string;
  reminderDue: string;
}

export type EditSwitch = 'editingMessage' | 'editingReminder';
export type DueField = 'messageDue' | 'reminderDue';
export type DraftText = 'message' | 'reminderTitle';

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

export function useReviewDraft(
  action: TaskCard,
  onUpdateDueDate: (id: string, dueDate: string | null) => void,
) {
  const [stored, setDraft] = useState(() => draftOf(action));
  // Another task resets the switches; a switched-off field shows the task's own value.
  const fresh = draftOf(action);
  const draft = stored.forId === action.id ? stored : fresh;
  if (stored.forId !== action.id) setDraft(fresh);
  const message = draft.editingMessage ? draft.message : fresh.message;
  const reminderTitle = draft.editingReminder ? draft.reminderTitle : fresh.reminderTitle;
  const messageDue = draft.editingMessage ? draft.messageDue : fresh.messageDue;
  const reminderDue = draft.editingReminder ? draft.reminderDue : fresh.reminderDue;

  const changeText = (field: DraftText, value: string) => setDraft({ ...draft, [field]: value });
  const toggle = (switchName: EditSwitch) =>
    setDraft(draft[switchName] ? { ...fresh, forId: action.id } : { ...fresh, [switchName]: true });

  const changeDue = (field: DueField, value: string) => {
    setDraft({ ...draft, [field]: value });
    onUpdateDueDate(action.id, value ? localDateTimeToIso(value) : null);
  };

  /** The due time the heading's chip shows: the edited one where the task has a field for it. */
  const chipDue =
    action.type === 'create_reminder'
      ? reminderDue
      : action.type === 'send_message'
        ? messageDue
        : action.dueDate;

  /** What the copy button copies: the text as shown, with its due line. */
  const copyText =
    action.type === 'create_reminder'
      ? withDueLine(reminderTitle, formatDueDate(reminderDue))
      : action.type === 'send_message'
        ? withDueLine(message, formatDueDate(messageDue))
        : copyTextOf(action);

  return {
    editingMessage: draft.editingMessage,
    editingReminder: draft.editingReminder,
    message,
    reminderTitle,
    messageDue,
    reminderDue,
    chipDue,
    copyText,
    changeText,
    changeDue,
    toggle,
  };
}

export type ReviewDraft = ReturnType<typeof useReviewDraft>;
