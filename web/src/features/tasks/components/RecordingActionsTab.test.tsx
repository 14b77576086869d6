import { QueryClientProvider } from '@tanstack/react-query';
import { render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { networkRequester } from '../../../lib/api/network-requester';
import { RecordingActionsTab, type RecordingActionsTabProps } from './RecordingActionsTab';
import { testQueryClient } from '../../../test/query-client';

const reply = (data: unknown) => ({ ok: true, status: 200, headers: new Headers(), data });

const task = (id: string, createdAt: string, recordingId = 'other') => ({
  id,
  title: `Task ${id}`,
  status: 'TODO',
  createdAt,
  recordingId,
});

let get: ReturnType<typeof spyGet>;
const spyGet = () => vi.spyOn(networkRequester, 'get');

beforeEach(() => {
  get = spyGet();
  get.mockImplementation((path: string) =>
    Promise.resolve(
      reply(
        path === '/api/v1/global-action-items/hierarchy'
          ? {
              data: [
                {
                  id: 'g',
                  subtasks: [
                    task('day-start', '2026-04-02T00:00:00.000Z'),
                    task('day-end', '2026-04-02T23:59:59.999Z'),
                    task('next-day', '2026-04-03T00:00:00.000Z'),
                    task('day-before', '2026-04-01T23:59:59.999Z'),
                  ],
                },
              ],
            }
          : {},
      ),
    ),
  );
});

afterEach(() => vi.restoreAllMocks());

function show(props: RecordingActionsTabProps) {
  const client = testQueryClient();
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <RecordingActionsTab {...props} />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

describe('actions tab', () => {
  it.each([
    {
      processing: true,
      actionItemsState: 'ready',
      summaryState: 'ready',
      shows: 'Generating action items',
    },
    {
      processing: false,
      actionItemsState: 'processing',
      summaryState: 'ready',
      shows: 'Generating action items',
    },
    {
      processing: true,
      actionItemsState: 'empty',
      summaryState: 'empty',
      shows: 'Generating action items',
    },
    {
      processing: false,
      actionItemsState: 'empty',
      summaryState: 'empty',
      shows: 'No Summary Found.',
    },
  ] as const)('$processing, $actionItemsState, $summaryState: "$shows"', (props) => {
    show({ ...props, recordingId: 'rec' });
    expect(screen.getByText(props.shows)).toBeInTheDocument();
    expect(get).not.toHaveBeenCalledWith(
      '/api/v1/global-action-items/hierarchy',
      expect.anything(),
    );
  });

  it("lists the recording's own tasks, asked for by its id", async () => {
    show({
      processing: false,
      actionItemsState: 'ready',
      summaryState: 'ready',
      recordingId: 'rec',
    });
    expect(await screen.findByText('Task day-end')).toBeInTheDocument();
    expect(get).toHaveBeenCalledWith('/api/v1/global-action-items/hierarchy', {
      query: { limit: 500, offset: 0, recordingId: 'rec' },
    });
  });

  it('a highlights recording lists every task made on its UTC day, both ends included', async () => {
    show({
      processing: false,
      actionItemsState: 'empty',
      summaryState: 'ready',
      recordingId: 'daily-highlights-1',
      dateRange: { start: '2026-04-02T00:00:00.000Z', end: '2026-04-02T23:59:59.999Z' },
    });
    expect(await screen.findByText('Task day-end')).toBeInTheDocument();
    expect(screen.getByText('Task day-start')).toBeInTheDocument();
    expect(screen.queryByText('Task next-day')).not.toBeInTheDocument();
    expect(screen.queryByText('Task day-before')).not.toBeInTheDocument();
    expect(get).toHaveBeenCalledWith('/api/v1/global-action-items/hierarchy', {
      query: { limit: 500, offset: 0 },
    });
  });
});
