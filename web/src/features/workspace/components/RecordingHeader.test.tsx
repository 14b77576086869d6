// The header shows what the service holds once it holds what was typed, and a description
// can be written for a recording that has no title.
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { RecordingHeader } from './RecordingHeader';

const calendar = {
  linkedEventId: null,
  linkedEvent: null,
  updating: false,
  onPick: () => {},
  onRemove: () => {},
};

const detailWith = (title: string, description: string | null) =>
  ({ recording: { id: 'rec-1', title, description } }) as unknown as RecordingDetail;

function renderHeader(detail: RecordingDetail) {
  const onEdit = vi.fn(() => Promise.resolve());
  const view = render(
    <RecordingHeader detail={detail} labels={null} calendar={calendar} onEdit={onEdit} />,
  );
  const rerender = (next: RecordingDetail) =>
    view.rerender(
      <RecordingHeader detail={next} labels={null} calendar={calendar} onEdit={onEdit} />,
    );
  return { onEdit, rerender };
}

function type(label: string, text: string) {
  fireEvent.click(screen.getByRole('button', { name: `Edit ${label.toLowerCase()}` }));
  const field = screen.getByLabelText(label);
  fireEvent.change(field, { target: { value: text } });
  fireEvent.blur(field);
}

describe('the header after an inline edit', () => {
  it.each([
    [
      'Title',
      detailWith('Planning', 'Notes'),
      detailWith('Planning v2', 'Notes'),
      detailWith('Budget review', 'Notes'),
      'Planning v2',
      'Budget review',
    ],
    [
      'Description',
      detailWith('Planning', 'Notes'),
      detailWith('Planning', 'Agenda'),
      detailWith('Planning', 'Minutes'),
      'Agenda',
      'Minutes',
    ],
  ])(
    '%s: once the service holds the typed text, a later change of the detail shows',
    (label, start, saved, later, typed, renamed) => {
      const { rerender } = renderHeader(start);
      type(label, typed);
      expect(screen.getByRole('button', { name: `Edit ${label.toLowerCase()}` })).toHaveTextContent(
        typed,
      );
      rerender(saved);
      rerender(later);
      expect(screen.getByRole('button', { name: `Edit ${label.toLowerCase()}` })).toHaveTextContent(
        renamed,
      );
    },
  );

  it('sends a description for an untitled recording without a title', () => {
    const { onEdit } = renderHeader(detailWith('', null));
    type('Description', 'What we agreed');
    expect(onEdit).toHaveBeenCalledWith({ description: 'What we agreed' });
    expect(screen.getByRole('button', { name: 'Edit description' })).toHaveTextContent(
      'What we agreed',
    );
  });
});
