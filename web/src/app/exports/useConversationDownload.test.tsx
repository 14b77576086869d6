import { fireEvent, render, screen } from '@testing-library/react';
import { expect, it } from 'vitest';
import { TitleBarControlsProvider } from '../../features/titlebar/components/TitleBarControlsProvider';
import { useTitleBarControlsContext } from '../../features/titlebar/hooks/useTitleBarControls';
import { useConversationDownload, type ConversationSource } from './useConversationDownload';

const source: ConversationSource = {
  recordingId: 'rec-1',
  title: 'Weekly sync',
  duration: 60,
  summary: null,
  summaryMarkdown: '## Notes',
  summaryBlocks: [],
  actionItems: [],
  segments: [],
  speakerNames: new Map(),
  version: undefined,
};

function Workspace() {
  const conversation = useConversationDownload(source);
  const { dimmed } = useTitleBarControlsContext();
  return (
    <>
      <output aria-label="title bar">{dimmed ? 'dimmed' : 'clear'}</output>
      <button type="button" onClick={conversation.open}>
        Download
      </button>
      {conversation.dialog}
    </>
  );
}

it('darkens the title bar while the Download Conversation dialog is open', () => {
  render(
    <TitleBarControlsProvider>
      <Workspace />
    </TitleBarControlsProvider>,
  );
  const bar = screen.getByLabelText('title bar');
  expect(bar.textContent).toBe('clear');
  fireEvent.click(screen.getByText('Download'));
  expect(screen.getByText('Download Conversation')).toBeTruthy();
  expect(bar.textContent).toBe('dimmed');
  fireEvent.click(screen.getByText('Cancel'));
  expect(screen.queryByText('Download Conversation')).toBeNull();
  expect(bar.textContent).toBe('clear');
});
