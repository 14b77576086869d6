import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { TitleBarControlsProvider } from '../../features/titlebar/components/TitleBarControlsProvider';
import { RecordingChatDock } from './RecordingChatDock';

vi.mock('../../features/recording-chat/hooks/useRecordingChat', () => ({
  useRecordingChat: () => {
    const [inputValue, setInputValue] = useState('');
    return {
      session: null,
      messages: [],
      isLoadingSession: false,
      isLoadingMessages: false,
      isStreaming: false,
      error: null,
      suggestions: [],
      inputValue,
      setInputValue,
      sendMessage: vi.fn(),
      abortStreaming: vi.fn(),
      retry: vi.fn(),
    };
  },
}));

describe('the recording chat', () => {
  const review = {
    state: 'idle' as const,
    view: 'after' as const,
    prompt: '',
    text: '',
    setView: vi.fn(),
    cancel: vi.fn(),
    started: vi.fn(),
    completed: vi.fn(),
    failed: vi.fn(),
  };
  const renderDock = () =>
    render(
      <MemoryRouter>
        <TitleBarControlsProvider>
          <RecordingChatDock
            recordingId="rec-1"
            title="Weekly sync"
            processing={false}
            transcriptionUnavailable={false}
            hidden={false}
            summaryMarkdown=""
            review={review as never}
            onApplyRewrite={vi.fn()}
            onOpenHistory={vi.fn()}
          />
        </TitleBarControlsProvider>
      </MemoryRouter>,
    );

  it('opens with the typing in its own field, closes on Escape and stays closed', () => {
    renderDock();
    const line = screen.getByRole('textbox', { name: 'Message input' });
    act(() => line.focus());
    const dialog = screen.getByRole('dialog', { name: 'Weekly sync' });
    const field = dialog.querySelector('textarea');
    expect(document.activeElement).toBe(field);

    fireEvent.keyDown(field!, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    // The focus is back on the input line, which did not open the dialog again.
    expect(document.activeElement).toBe(line);
    act(() => {
      line.blur();
      line.focus();
    });
    expect(screen.getByRole('dialog', { name: 'Weekly sync' })).toBeTruthy();
  });
});
