import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { TaskCard } from '../../../lib/action-items/types';
import { useReviewDraft } from './useReviewDraft';

// This year's dates: the text shows no year for them.
const year = new Date().getFullYear();

const message: TaskCard = {
  id: 'task-message',
  type: 'send_message',
  title: 'Tell Cy',
  dueDate: `${year}-12-18T09:00`,
  payload: { message: { body: 'The demo moved.' } },
};

const reminder: TaskCard = {
  id: 'task-reminder',
  type: 'create_reminder',
  title: 'Finish the deck',
  payload: { reminder: { title: 'Deck', dueDateTime: `${year}-12-20T15:30` } },
};

function review(card: TaskCard, onUpdateDueDate = vi.fn()) {
  return renderHook(({ action }) => useReviewDraft(action, onUpdateDueDate), {
    initialProps: { action: card },
  });
}

describe('useReviewDraft', () => {
  it('keeps an edit while its switch is on and brings back the task text when it goes off', () => {
    const hook = review(message);
    act(() => hook.result.current.toggle('editingMessage'));
    act(() => hook.result.current.changeText('message', 'The demo moved to Friday.'));
    expect(hook.result.current.message).toBe('The demo moved to Friday.');
    expect(hook.result.current.copyText).toBe('The demo moved to Friday.\nDue: Dec 18 at 9:00 AM');

    act(() => hook.result.current.toggle('editingMessage'));
    expect(hook.result.current.editingMessage).toBe(false);
    expect(hook.result.current.message).toBe('The demo moved.');
  });

  it('starts over with switches off when another task is reviewed', () => {
    const hook = review(message);
    act(() => hook.result.current.toggle('editingMessage'));
    act(() => hook.result.current.changeText('message', 'Edited'));
    hook.rerender({ action: reminder });
    expect(hook.result.current.editingMessage).toBe(false);
    expect(hook.result.current.reminderTitle).toBe('Deck');
    expect(hook.result.current.chipDue).toBe(`${year}-12-20T15:30`);
  });

  it('saves a picked due time at once and a cleared one as none', () => {
    const onUpdateDueDate = vi.fn();
    const hook = review(reminder, onUpdateDueDate);
    act(() => hook.result.current.toggle('editingReminder'));
    act(() => hook.result.current.changeDue('reminderDue', `${year}-12-24T00:00`));
    expect(hook.result.current.chipDue).toBe(`${year}-12-24T00:00`);
    expect(new Date(onUpdateDueDate.mock.calls[0]![1] as string).getDate()).toBe(24);
    act(() => hook.result.current.changeDue('reminderDue', ''));
    expect(onUpdateDueDate).toHaveBeenLastCalledWith('task-reminder', null);
  });
});
