// Returning from a past profile version shows the saved profile: text typed before is gone.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { UserProfileEditor } from './UserProfileEditor';

vi.mock('../hooks/useUserProfile', () => ({
  useUserProfile: () => ({
    profile: 'I run the sync team.',
    currentVersion: 2,
    isLoading: false,
    versions: [
      { version: 2, isCurrent: true, createdAt: '2026-12-01T10:00:00Z', source: 'manual' },
      { version: 1, createdAt: '2026-11-01T10:00:00Z', source: 'manual' },
    ],
    isLoadingVersions: false,
    refreshVersions: () => Promise.resolve(),
    updateProfile: () => Promise.resolve(),
    isSaving: false,
    fetchVersion: () => Promise.resolve({ profile: 'I joined last month.', version: 1 }),
    isFetchingVersion: false,
  }),
}));

it('"Back to current" discards the text typed before viewing a past version', async () => {
  render(<UserProfileEditor open onClose={() => {}} />);
  const field = screen.getByLabelText('User profile');
  fireEvent.change(field, { target: { value: 'An unsaved draft' } });

  fireEvent.click(screen.getByLabelText('View profile history'));
  fireEvent.click(await screen.findByText(/Version 1/));
  await waitFor(() =>
    expect(screen.getByLabelText('User profile')).toHaveValue('I joined last month.'),
  );

  fireEvent.click(screen.getByRole('button', { name: 'Back to current' }));
  expect(screen.getByLabelText('User profile')).toHaveValue('I run the sync team.');
  expect(screen.getByRole('button', { name: 'Save profile' })).toBeDisabled();
});
