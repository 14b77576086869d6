import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthContext, type AuthContextValue } from '../../lib/auth/useAuth';
import { AskTolvekContext, type AskTolvekContextValue } from '../../lib/chat/ask-tolvek-context';
import type { AskSession } from '../../lib/chat/types';
import type { Recording } from '../../lib/recordings/model/types';
import { CommandPalette } from './CommandPalette';
import type { MainTab } from './palette-views';
import { CLOSE_ANIMATION_MS, usePaletteState } from './usePaletteState';

const host = vi.hoisted(() => ({ desktop: false }));
vi.mock('../../platform/host', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../platform/host')>()),
  isDesktop: () => host.desktop,
}));

const library = vi.hoisted(() => ({
  recordings: [] as Recording[],
  searched: [] as Recording[],
  searchLoading: false,
}));

vi.mock('../library/useActiveRecordings', () => ({
  useActiveRecordings: () => ({
    orgView: false,
    list: { recordings: library.recordings, isLoading: false },
  }),
}));
vi.mock('../../features/library/api/search-recordings', () => ({
  useMeetingSearch: ({ query }: { query: string }) => ({
    recordings: query.trim() ? library.searched : [],
    isLoading: library.searchLoading,
    error: null,
  }),
}));
vi.mock('../../features/tasks/components/TaskList', () => ({
  TaskList: ({ externalSearchQuery }: { externalSearchQuery?: string }) => (
    <p data-testid="task-list">{`tasks matching "${externalSearchQuery ?? ''}"`}</p>
  ),
}));

const iso = (hoursAgo: number) => new Date(Date.now() - hoursAgo * 3_600_000).toISOString();
const session = (id: string, title: string, hoursAgo: number): AskSession => ({
  id,
  title,
  createdAt: iso(hoursAgo),
  updatedAt: iso(hoursAgo),
  lastMessageAt: iso(hoursAgo),
  lastMessagePreview: `about ${title}`,
  lastMessageRole: 'assistant',
});

let chat: AskTolvekContextValue;

function Where() {
  const location = useLocation();
  return <output data-testid="where">{location.pathname}</output>;
}

function Page({ tab }: { tab: MainTab }) {
  const palette = usePaletteState();
  return (
    <>
      <CommandPalette palette={palette} tab={tab} />
      <button type="button" onClick={() => palette.show('chats')}>
        Search chats button
      </button>
    </>
  );
}

function mount(tab: MainTab = 'settings') {
  const auth = { user: { uid: 'u1' } } as unknown as AuthContextValue;
  return render(
    <MemoryRouter initialEntries={['/app']}>
      <AuthContext.Provider value={auth}>
        <AskTolvekContext.Provider value={chat}>
          <Page tab={tab} />
          <Where />
        </AskTolvekContext.Provider>
      </AuthContext.Provider>
    </MemoryRouter>,
  );
}

// Keys go where a person's would: the focused element, else the palette's field (its
// focus waits for an animation frame), else the window.
function keyTarget(): Element | Window {
  const focused = document.activeElement;
  if (focused && focused !== document.body) return focused;
  return screen.queryByRole('dialog') ? field() : window;
}
// Each step runs inside act and lets the work it started settle.
const step = (work: () => void) =>
  act(() => {
    work();
    return Promise.resolve();
  });
const press = (key: string, init: KeyboardEventInit = {}) =>
  step(() => fireEvent.keyDown(keyTarget(), { key, ...init }));
const shortcut = () => press('k', { ctrlKey: true });
const field = () => within(screen.getByRole('dialog')).getAllByRole('textbox')[0]!;
const type = (text: string) => step(() => fireEvent.change(field(), { target: { value: text } }));
const view = () => screen.queryByRole('dialog')?.getAttribute('data-view') ?? null;
const highlighted = () =>
  screen
    .getAllByRole('option')
    .filter((option) => option.getAttribute('aria-selected') === 'true')
    .map((option) => option.textContent);
const later = (ms: number) => step(() => vi.advanceTimersByTime(ms));
const finishClosing = () => later(CLOSE_ANIMATION_MS);

beforeEach(() => {
  vi.useFakeTimers();
  // Mid-afternoon, so "an hour ago" is still today whenever the suite runs.
  vi.setSystemTime(new Date(2026, 11, 13, 15, 30));
  library.recordings = [];
  library.searched = [];
  library.searchLoading = false;
  chat = {
    sessions: [
      session('s-today', 'Launch plan', 1),
      session('s-week', 'Hiring', 72),
      session('s-old', 'Offsite', 24 * 400),
    ],
    sessionsLoading: false,
    sessionsHasMore: false,
    loadingMoreSessions: false,
    activeSessionId: 's-week',
    initializeIfNeeded: vi.fn(),
    loadMoreSessions: vi.fn(),
    setActiveSessionId: vi.fn(),
    handleRenameSession: vi.fn(() => Promise.resolve(true)),
    handleDeleteSession: vi.fn(() => Promise.resolve()),
  } as unknown as AskTolvekContextValue;
});

afterEach(() => {
  vi.useRealTimers();
});

describe('opening and closing', () => {
  it.each<[MainTab, string]>([
    ['home', 'recordings'],
    ['ask', 'chats'],
    ['tasks', 'actions'],
    ['settings', 'root'],
  ])('Ctrl+K on the %s tab opens the %s view; a second press closes it', async (tab, opened) => {
    mount(tab);
    await shortcut();
    expect(view()).toBe(opened);
    await shortcut();
    await finishClosing();
    expect(view()).toBeNull();
  });

  it('ignores a press during the closing animation, and starts again at the root with empty fields', async () => {
    mount('settings');
    await press('K', { metaKey: true });
    await type('chat');
    await press('Enter');
    expect(view()).toBe('chats');
    await type('launch');
    await shortcut();
    await shortcut();
    await finishClosing();
    expect(view()).toBeNull();
    await shortcut();
    expect(view()).toBe('root');
    expect(field()).toHaveValue('');
  });

  it('Escape steps back to the root view and then closes; a press on the backdrop closes', async () => {
    mount('home');
    await shortcut();
    await press('Escape');
    expect(view()).toBe('root');
    await press('Escape');
    await finishClosing();
    expect(view()).toBeNull();

    await shortcut();
    fireEvent.mouseDown(screen.getByTestId('command-palette'));
    await finishClosing();
    expect(view()).toBeNull();
  });

  it('Backspace in an empty field returns to the root view', async () => {
    mount('tasks');
    await shortcut();
    expect(screen.getByTestId('task-list')).toHaveTextContent('tasks matching ""');
    await type('x');
    expect(screen.getByTestId('task-list')).toHaveTextContent('tasks matching "x"');
    await press('Backspace');
    expect(view()).toBe('actions');
    await type('');
    await press('Backspace');
    expect(view()).toBe('root');
  });
});

describe('root view', () => {
  it('wraps the highlight round both ends and opens the highlighted search', async () => {
    mount();
    await shortcut();
    expect(highlighted()).toEqual(['Search conversations and highlights']);
    await press('ArrowUp');
    expect(highlighted()).toEqual(['Search actions']);
    await press('ArrowDown');
    expect(highlighted()).toEqual(['Search conversations and highlights']);
    await press('ArrowDown');
    await press('Enter');
    expect(view()).toBe('chats');
    await type('zzz');
    await press('Escape');
    await type('nothing like it');
    expect(screen.getByText('No results found')).toBeInTheDocument();
  });
});

describe('recordings view', () => {
  const recording = (id: string, title: string | null, extra: Partial<Recording> = {}) =>
    ({ id, title, createdAt: '2026-12-01T10:00:00Z', ...extra }) as Recording;

  it('lists the library, names untitled recordings, and opens the highlighted one', async () => {
    library.recordings = [
      recording('r1', 'Standup', {
        duration: 125,
        speakerCount: 3,
        tags: [
          { id: 't1', name: 'Team' },
          { id: 't2', name: 'Weekly' },
        ] as Recording['tags'],
      }),
      recording('r2', null),
    ];
    mount('home');
    await shortcut();
    const rows = screen.getAllByRole('option');
    expect(rows[0]).toHaveTextContent('2 min');
    expect(rows[0]).toHaveTextContent('3 speakers');
    expect(rows[0]).toHaveTextContent('Team +1');
    expect(rows[1]).toHaveTextContent('Untitled recording');
    await press('ArrowUp');
    await press('Enter');
    expect(screen.getByTestId('where')).toHaveTextContent('/app/recordings/r2');
    await finishClosing();
    expect(view()).toBeNull();
  });

  it('shows the service search for a typed text, and the list match while it runs', async () => {
    library.recordings = [recording('r1', 'Budget review'), recording('r2', 'Standup')];
    library.searched = [recording('r9', 'Found by meaning')];
    library.searchLoading = true;
    mount('home');
    await shortcut();
    await type('budget');
    expect(screen.getAllByRole('option').map((row) => row.dataset.recordingId)).toEqual(['r1']);
    library.searchLoading = false;
    await type('budget ');
    expect(screen.getAllByRole('option').map((row) => row.dataset.recordingId)).toEqual(['r9']);
    library.searched = [];
    await type('budgets');
    expect(screen.getByText('No recordings found')).toBeInTheDocument();
  });
});

describe('chats view', () => {
  it('groups by age, marks the current chat, and opens a chat by Enter', async () => {
    mount('ask');
    await shortcut();
    expect(chat.initializeIfNeeded).toHaveBeenCalled();
    const list = screen.getByRole('listbox', { name: 'Chats' });
    expect(list).toHaveTextContent(
      /Today.*Launch plan.*Last 7 Days.*Hiring.*Current.*Older.*Offsite/,
    );
    await press('ArrowDown');
    await press('ArrowDown');
    await press('ArrowDown');
    expect(highlighted()[0]).toContain('Launch plan');
    await press('Enter');
    expect(chat.setActiveSessionId).toHaveBeenCalledWith('s-today');
    expect(screen.getByTestId('where')).toHaveTextContent('/app/ask/c/s-today');
  });

  it('renames in place: Escape cancels and stays in the view, Enter saves, a refused name keeps the field', async () => {
    mount('ask');
    await shortcut();
    const row = () => screen.getByRole('option', { name: /Hiring|Chat name/ });
    fireEvent.click(within(row()).getByRole('button', { name: 'Rename chat' }));
    const nameField = screen.getByRole('textbox', { name: 'Chat name' });
    expect(nameField).toHaveValue('Hiring');
    await press('Escape');
    expect(screen.queryByRole('textbox', { name: 'Chat name' })).toBeNull();
    expect(view()).toBe('chats');
    expect(chat.handleRenameSession).not.toHaveBeenCalled();

    vi.mocked(chat.handleRenameSession).mockResolvedValueOnce(false);
    fireEvent.click(within(row()).getByRole('button', { name: 'Rename chat' }));
    await act(() =>
      fireEvent.change(screen.getByRole('textbox', { name: 'Chat name' }), {
        target: { value: 'Hiring 2027' },
      }),
    );
    await press('Enter');
    expect(chat.handleRenameSession).toHaveBeenLastCalledWith('s-week', 'Hiring 2027');
    expect(screen.getByRole('textbox', { name: 'Chat name' })).toBeEnabled();
    await press('Enter');
    expect(screen.queryByRole('textbox', { name: 'Chat name' })).toBeNull();
    expect(chat.handleRenameSession).toHaveBeenCalledTimes(2);
    expect(chat.setActiveSessionId).not.toHaveBeenCalled();
  });

  it('deletes from the row and opens a chat in a new tab without an opener', async () => {
    const opened = vi.spyOn(window, 'open').mockReturnValue(null);
    mount('ask');
    await shortcut();
    const row = screen.getByRole('option', { name: /Offsite/ });
    fireEvent.click(within(row).getByRole('button', { name: 'Delete chat' }));
    expect(chat.handleDeleteSession).toHaveBeenCalledWith('s-old');
    fireEvent.click(within(row).getByRole('button', { name: 'Open in new tab' }));
    expect(opened).toHaveBeenCalledWith(
      `${window.location.origin}/app/ask/c/s-old`,
      '_blank',
      'noopener',
    );
    expect(view()).toBe('chats');
  });

  it('in the desktop opens "Open in new tab" in the main window', async () => {
    const opened = vi.spyOn(window, 'open').mockReturnValue(null);
    opened.mockClear();
    host.desktop = true;
    try {
      mount('ask');
      await shortcut();
      const row = screen.getByRole('option', { name: /Offsite/ });
      await step(() =>
        fireEvent.click(within(row).getByRole('button', { name: 'Open in new tab' })),
      );
      expect(opened).not.toHaveBeenCalled();
      expect(chat.setActiveSessionId).toHaveBeenCalledWith('s-old');
      expect(screen.getByTestId('where')).toHaveTextContent('/app/ask/c/s-old');
    } finally {
      host.desktop = false;
    }
  });

  it('while searching loads the remaining pages one after another', async () => {
    chat = { ...chat, sessionsHasMore: true };
    mount('ask');
    await shortcut();
    await later(1_000);
    expect(chat.loadMoreSessions).not.toHaveBeenCalled();
    await type('plan');
    await later(249);
    expect(chat.loadMoreSessions).not.toHaveBeenCalled();
    await later(1);
    expect(chat.loadMoreSessions).toHaveBeenCalledTimes(1);
  });

  it('says when the first load runs and when nothing matches', async () => {
    chat = { ...chat, sessions: [], sessionsLoading: true };
    const { unmount } = mount('ask');
    await shortcut();
    expect(screen.getByText('Loading chats...')).toBeInTheDocument();
    unmount();

    chat = { ...chat, sessions: [session('s1', 'Launch plan', 1)], sessionsLoading: false };
    mount('ask');
    await shortcut();
    await type('budget');
    expect(screen.getByText('No chats found')).toBeInTheDocument();
  });
});

it('the Ask tab search button opens the chats view', async () => {
  mount('ask');
  fireEvent.click(screen.getByRole('button', { name: 'Search chats button' }));
  expect(view()).toBe('chats');
  await act(async () => {});
});
