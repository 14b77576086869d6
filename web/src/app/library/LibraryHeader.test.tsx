// The library's Start Recording records from the microphone the user chose.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { stubRecordingValue } from '../../features/recording/controller/stub-recording-value';
import type { InputDevice } from '../../features/recording/devices/microphone-choice';
import { RecordingContext } from '../../features/recording/hooks/useRecording';
import { EMPTY_LIBRARY_FILTER } from '../../features/library/filter-state';
import { LibraryHeader } from './LibraryHeader';

const headset: InputDevice = {
  id: 'pulse:headset',
  name: 'Headset Microphone',
  type: 'microphone',
  isDefault: false,
};

it.each([
  ['the chosen microphone', headset, headset.id],
  ['no microphone when none is chosen', null, null],
])('Start Recording records from %s, then opens the overlay', async (_, chosen, expected) => {
  const startRecording = vi.fn(() => Promise.resolve());
  const openOverlay = vi.fn(() => Promise.resolve());
  render(
    <RecordingContext.Provider
      value={stubRecordingValue({ inputDevice: chosen, startRecording, openOverlay })}
    >
      <LibraryHeader
        selection={null}
        onEndSelection={() => undefined}
        selectedInOrder={() => []}
        onDeleteMany={() => undefined}
        filter={EMPTY_LIBRARY_FILTER}
        onFilterChange={() => undefined}
      />
    </RecordingContext.Provider>,
  );
  fireEvent.click(screen.getByRole('button', { name: 'Start Recording' }));
  expect(startRecording).toHaveBeenCalledTimes(1);
  expect(startRecording).toHaveBeenCalledWith(expected);
  await waitFor(() => expect(openOverlay).toHaveBeenCalledTimes(1));
});
