// A failed answer of a recording's chat: its reason with Retry, which asks its question
// again, and no "..." standing for text that never came.
import { fireEvent, render, screen } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { RecordingMessageBubble } from './RecordingMessageBubble';

const at = new Date('2026-12-15T10:00:00Z');

it('says why an answer failed, with Retry that asks its question again', () => {
  const ask = vi.fn();
  render(
    <RecordingMessageBubble
      message={{
        id: 'a1',
        sessionId: 's1',
        role: 'assistant',
        content: '',
        error: 'No response was received. Please try again.',
        createdAt: at,
        updatedAt: at,
      }}
      onRegenerate={ask}
    />,
  );
  const alert = screen.getByRole('alert');
  expect(alert.textContent).toBe('No response was received. Please try again.Retry');
  expect(document.body.textContent).not.toContain('...');
  fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
  expect(ask).toHaveBeenCalledOnce();
});
