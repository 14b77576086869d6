import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { networkRequester } from '../../../lib/api/network-requester';
import type { Summarization } from '../../../lib/recordings/model/types';
import { SummaryDetailsDialog } from './SummaryDetailsDialog';
import { SummaryTab } from './SummaryTab';
import { VersionsDialog } from './VersionsDialog';
import { testQueryClient } from '../../../test/query-client';

const reply = (data: unknown) => ({ ok: true, status: 200, headers: new Headers(), data });

const CONFIG = {
  models: [{ model_id: 'fast', title: 'Fast model', description: 'Quick' }],
  themes: [{ theme_id: 'meeting_note', title: 'Meeting note', description: 'Structured' }],
  languages: [
    { code: 'en', name: 'English' },
    { code: 'de', name: 'German' },
  ],
};

function withQueries(children: ReactNode) {
  const client = testQueryClient();
  return <QueryClientProvider client={client}>{children}</QueryClientProvider>;
}

const spyPost = () => vi.spyOn(networkRequester, 'post');
let post: ReturnType<typeof spyPost>;

beforeEach(() => {
  vi.spyOn(networkRequester, 'get').mockImplementation((path: string) =>
    Promise.resolve(
      reply(path === '/api/v1/configs' ? CONFIG : { settings: { conversationLanguage: 'German' } }),
    ),
  );
  post = spyPost();
  post.mockResolvedValue(reply({ summarization_id: 'new-version' }));
});

afterEach(() => vi.restoreAllMocks());

function openRegenerate() {
  const onClose = vi.fn();
  const onStarted = vi.fn();
  render(
    withQueries(
      <SummaryDetailsDialog
        open
        onClose={onClose}
        recordingId="rec-1"
        mode="regenerate"
        initialThemeId="meeting_note"
        initialModelId="fast"
        initialLanguage="de"
        onSummarizationStarted={onStarted}
      />,
    ),
  );
  return { onClose, onStarted };
}

describe('regenerating a summary', () => {
  it('asks for a reason first and sends it with the trimmed details', async () => {
    const { onClose, onStarted } = openRegenerate();
    expect(await screen.findByText('German')).toBeInTheDocument();
    expect(screen.getByText('Meeting note')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Regenerate summary' }));
    expect(post).not.toHaveBeenCalled();

    fireEvent.click(screen.getByLabelText("Some details aren't accurate"));
    fireEvent.change(screen.getByRole('textbox'), { target: { value: '  the date is wrong  ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Submit Feedback' }));

    expect(onClose).toHaveBeenCalled();
    expect(post).toHaveBeenCalledWith('/api/v1/summarize/rec-1', {
      body: {
        theme_id: 'meeting_note',
        model_id: 'fast',
        language: 'de',
        is_regeneration: true,
        regeneration_reason: "Some details aren't accurate\nDetails: the date is wrong",
      },
    });
    await waitFor(() => expect(onStarted).toHaveBeenCalledWith('new-version'));
  });

  it('"Other" waits for details, then sends them alone', async () => {
    openRegenerate();
    fireEvent.click(await screen.findByRole('button', { name: 'Regenerate summary' }));
    fireEvent.click(screen.getByLabelText('Other'));
    const submit = screen.getByRole('button', { name: 'Submit Feedback' });
    fireEvent.change(screen.getByRole('textbox'), { target: { value: '   ' } });
    expect(submit).toBeDisabled();
    fireEvent.change(screen.getByRole('textbox'), { target: { value: ' shorter ' } });
    fireEvent.click(submit);
    expect(post).toHaveBeenCalledWith(
      '/api/v1/summarize/rec-1',
      expect.objectContaining({
        body: expect.objectContaining({ regeneration_reason: 'shorter' }) as unknown,
      }),
    );
  });

  it('a refused request is reported and never counts as started', async () => {
    post.mockRejectedValue(new Error('quota'));
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { onStarted } = openRegenerate();
    fireEvent.click(await screen.findByRole('button', { name: 'Regenerate summary' }));
    fireEvent.click(screen.getByLabelText('Something important is missing'));
    fireEvent.click(screen.getByRole('button', { name: 'Submit Feedback' }));
    await waitFor(() =>
      expect(error).toHaveBeenCalledWith('Failed to start summary generation:', expect.any(Error)),
    );
    expect(onStarted).not.toHaveBeenCalled();
  });

  it('the pickers search case-insensitively and say when nothing matches', async () => {
    openRegenerate();
    fireEvent.click(await screen.findByRole('button', { name: /Summary Theme/ }));
    const search = screen.getByPlaceholderText('Search...');
    fireEvent.change(search, { target: { value: 'MEETING' } });
    const options = screen.getAllByRole('option');
    expect(options.map((option) => option.textContent)).toEqual(['Meeting noteStructured']);
    expect(options[0]).toHaveAttribute('aria-selected', 'true');
    fireEvent.change(search, { target: { value: 'nothing like it' } });
    expect(screen.getByText('No results found')).toBeInTheDocument();
  });
});

describe('versions dialog', () => {
  const version = (n: number, fields: Partial<Summarization> = {}): Summarization => ({
    summarizationId: `v${n}`,
    processingStatus: 'completed',
    createdAt: `2026-03-0${n}T15:04:00Z`,
    summary: 'Text',
    ...fields,
  });

  it('numbers versions from the oldest and lets only finished summaries be chosen', () => {
    const onSelect = vi.fn();
    const versions = [
      version(4, { processingStatus: 'processing', summary: undefined }),
      version(3),
      version(2, { summary: '' }),
      version(1),
    ];
    render(
      <VersionsDialog
        open
        onClose={() => {}}
        versions={versions}
        selectedId="v3"
        onSelect={onSelect}
      />,
    );
    const rows = within(screen.getByRole('list')).getAllByRole('button');
    expect(rows.map((row) => row.textContent)).toEqual([
      'Processing...Version 4',
      'Mar 3, 2026, 3:04 PMVersion 3Current',
      'No summaryVersion 2',
      'Mar 1, 2026, 3:04 PMVersion 1',
    ]);
    expect(rows.map((row) => (row as HTMLButtonElement).disabled)).toEqual([
      true,
      false,
      true,
      false,
    ]);
    fireEvent.click(rows[3]!);
    expect(onSelect).toHaveBeenCalledWith('v1');
  });
});

describe('summary tab', () => {
  it.each([
    {
      content: undefined,
      state: 'processing',
      processing: false,
      shows: 'Summarizing Your Recording Into Notes',
    },
    {
      content: '',
      state: 'empty',
      processing: true,
      shows: 'Summarizing Your Recording Into Notes',
    },
    {
      content: undefined,
      state: 'error',
      processing: false,
      shows: "Couldn't Finish Your Summary",
    },
    {
      content: 'Some text',
      state: 'error',
      processing: false,
      shows: "Couldn't Finish Your Summary",
    },
    { content: undefined, state: 'empty', processing: false, shows: 'No Summary Found.' },
    { content: { markdown: 'Read **only**' }, state: 'ready', processing: false, shows: 'only' },
    {
      content: { tldr: 'Short version' },
      state: 'ready',
      processing: false,
      shows: 'Short version',
    },
  ] as const)('$state with $content shows "$shows"', ({ content, state, processing, shows }) => {
    render(
      <SummaryTab
        content={content}
        blocks={[{ type: 'paragraph', text: 'Short version' }]}
        state={state}
        processing={processing}
        selectedId={null}
      />,
    );
    expect(screen.getByText(shows)).toBeInTheDocument();
  });

  it.each([
    {
      failure: { transcriptFailed: true, reason: 'The audio in this file could not be read.' },
      title: "Couldn't Transcribe Your Recording",
      says: 'The audio in this file could not be read.',
    },
    {
      failure: { transcriptFailed: true },
      title: "Couldn't Transcribe Your Recording",
      says: "The recording's audio could not be turned into a transcript.",
    },
    {
      failure: { transcriptFailed: false, reason: 'The summary service stopped.' },
      title: "Couldn't Finish Your Summary",
      says: 'The summary service stopped.',
    },
  ])('a failure says "$title" and why, and ticks no step', ({ failure, title, says }) => {
    const { container } = render(
      <SummaryTab
        content={undefined}
        blocks={[]}
        state="error"
        processing={false}
        selectedId={null}
        failure={failure}
      />,
    );
    expect(screen.getByRole('heading', { name: title })).toBeInTheDocument();
    expect(screen.getByText(says)).toBeInTheDocument();
    expect(container.querySelector('.lucide-check')).toBeNull();
  });

  it('a bold speaker name is a chip that opens the speaker, a longer word is not', () => {
    const onSpeaker = vi.fn();
    render(
      <SummaryTab
        content="**Ana** met **Ana2** today"
        blocks={[]}
        state="ready"
        processing={false}
        selectedId={null}
        speakers={{ SPEAKER_01: { label: 'SPEAKER_01', name: 'Ana' } }}
        onSpeaker={onSpeaker}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Ana' }));
    expect(onSpeaker).toHaveBeenCalledWith(expect.objectContaining({ displayName: 'Ana' }));
    expect(screen.getByText('Ana2').tagName).toBe('STRONG');
  });
});
