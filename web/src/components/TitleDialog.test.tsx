import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { TitleDialog } from './TitleDialog';

function renderDialog(onSave: (title: string) => Promise<void>) {
  const onClose = vi.fn();
  render(
    <TitleDialog
      heading="Rename recording"
      inputLabel="Recording title"
      placeholder="Untitled Recording"
      currentTitle="Weekly sync"
      onSave={onSave}
      onClose={onClose}
    />,
  );
  const field = screen.getByRole('textbox', { name: 'Recording title' });
  const save = screen.getByRole<HTMLButtonElement>('button', { name: 'Save' });
  return { field, save, onClose };
}

it('offers Save only for a new title that is not blank', () => {
  const onSave = vi.fn(() => Promise.resolve());
  const { field, save } = renderDialog(onSave);
  for (const [value, offered] of [
    ['Weekly sync', false],
    ['  Weekly sync ', false],
    ['   ', false],
    ['Planning', true],
  ] as const) {
    fireEvent.change(field, { target: { value } });
    expect(save.disabled, value).toBe(!offered);
  }
  fireEvent.change(field, { target: { value: '   ' } });
  fireEvent.keyDown(field, { key: 'Enter' });
  expect(onSave).not.toHaveBeenCalled();
});

it('saves the trimmed title and closes, or stays and says why the save failed', async () => {
  const onSave = vi
    .fn<(title: string) => Promise<void>>()
    .mockRejectedValueOnce(new Error('Failed to rename recording'))
    .mockResolvedValueOnce(undefined);
  const { field, save, onClose } = renderDialog(onSave);
  fireEvent.change(field, { target: { value: ' Planning ' } });
  fireEvent.click(save);
  expect(onSave).toHaveBeenLastCalledWith('Planning');
  expect((await screen.findByRole('alert')).textContent).toBe('Failed to rename recording');
  expect(onClose).not.toHaveBeenCalled();

  fireEvent.keyDown(field, { key: 'Enter' });
  expect(onSave).toHaveBeenCalledTimes(2);
  await waitFor(() => expect(onClose).toHaveBeenCalledOnce());
});
