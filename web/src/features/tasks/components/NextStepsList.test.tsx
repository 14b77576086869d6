import { QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { ActionItem } from '../../../lib/recordings/model/types';
import { NextStepsList, type NextStepsState } from './NextStepsList';
import { testQueryClient } from '../../../test/query-client';

function show(items: ActionItem[], state: NextStepsState = 'ready', processing = false) {
  render(
    <QueryClientProvider client={testQueryClient()}>
      <NextStepsList items={items} state={state} processing={processing} readOnly />
    </QueryClientProvider>,
  );
}

describe('NEXT STEPS', () => {
  it('shows a group as a heading over its rows, and a single item as one row', () => {
    show([
      {
        id: 'g',
        title: 'Launch',
        children: [
          { id: 'a', title: 'Book the room' },
          { id: 'b', title: 'Send the invite', preview: 'Hi all', description: 'Hi all' },
        ],
      },
      { id: 's', title: 'Call Ana', children: [] },
    ]);
    expect(screen.getByRole('heading', { name: 'Launch' })).toBeInTheDocument();
    const rows = screen.getAllByRole('listitem');
    expect(rows.map((row) => within(row).getByRole('checkbox').getAttribute('aria-label'))).toEqual(
      ['Book the room', 'Send the invite', 'Call Ana'],
    );
    expect(screen.getAllByText('Hi all')).toHaveLength(1);
    rows.forEach((row) => expect(within(row).getByRole('checkbox')).toBeDisabled());
  });

  it.each([
    ['processing', false, 'Identifying action items'],
    ['ready', true, 'Identifying action items'],
    ['error', false, 'Action items unavailable'],
    ['empty', false, 'No action items found'],
  ] as const)('with no items, %s (processing %s) shows "%s"', (state, processing, text) => {
    show([], state, processing);
    expect(screen.getByText(text)).toBeInTheDocument();
  });
});
