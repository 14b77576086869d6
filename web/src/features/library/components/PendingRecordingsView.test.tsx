import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { PendingEntry } from '../model/pending-entries';
import { PendingRecordingsView } from './PendingRecordingsView';

const entry = (processingStartedAt: number): PendingEntry => ({
  id: 'r1',
  title: 'Team sync',
  duration: 60_000,
  createdAt: new Date(processingStartedAt),
  status: 'processing',
  progress: 100,
  processingStartedAt,
  gradientData: null,
  isDurable: false,
});

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

it('replaces the processing steps by a plain message once processing stood still for ten minutes', () => {
  const none = new Set<string>();
  const noop = () => undefined;
  render(
    <PendingRecordingsView
      entries={[entry(Date.now())]}
      busyIds={none}
      onRetry={noop}
      onDelete={noop}
      onDismiss={noop}
    />,
  );
  act(() => void vi.advanceTimersByTime(9 * 60_000));
  expect(screen.getByText('Writing Summary')).toBeTruthy();
  act(() => void vi.advanceTimersByTime(60_000));
  expect(screen.queryByText('Writing Summary')).toBeNull();
  expect(screen.getByText('This is taking longer than usual')).toBeTruthy();
  expect(screen.getByText(/keeps checking/)).toBeTruthy();
  expect(screen.getByText('Team sync')).toBeTruthy();
});
