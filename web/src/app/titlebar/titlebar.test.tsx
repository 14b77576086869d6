import { act, fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost, type FakeHost } from '../../platform/fake-host';
import type { SignedInUser } from '../../lib/auth/useAuth';
import { ada } from '../../test/signed-in-user';
import type {
  DeviceConnectionState,
  DeviceSyncContextValue,
} from '../../features/device-sync/hooks/useDeviceSync';
import type { LibraryFilterState } from '../../features/library/filter-state';
import type { RecordingContextValue } from '../../features/recording/hooks/useRecording';

interface Setup {
  host?: FakeHost;
  path?: string;
  user?: SignedInUser | null;
  recording?: Partial<RecordingContextValue>;
  connection?: DeviceConnectionState;
  /** A page beside the bar, given the freshly loaded title-bar controls module. */
  page?: (controls: TitleBarControlsModule) => ReactNode;
}

type TitleBarControlsModule = typeof import('../../features/titlebar/hooks/useTitleBarControls');

/** The title bar alone, with the providers around it that the app would have. */
async function renderTitleBar(setup: Setup = {}) {
  installHost(setup.host);
  const [
    { TitleBar },
    { TitleBarControlsProvider },
    { SidebarProvider },
    { SearchProvider },
    { AuthContext },
    { RecordingContext },
    { DeviceSyncContext },
    controls,
    { stubRecordingValue },
  ] = await Promise.all([
    import('./TitleBar'),
    import('../../features/titlebar/components/TitleBarControlsProvider'),
    import('../../features/sidebar/components/SidebarProvider'),
    import('../../features/search/components/SearchProvider'),
    import('../../lib/auth/useAuth'),
    import('../../features/recording/hooks/useRecording'),
    import('../../features/device-sync/hooks/useDeviceSync'),
    import('../../features/titlebar/hooks/useTitleBarControls'),
    import('../../features/recording/controller/stub-recording-value'),
  ]);
  const unavailable = () => Promise.resolve();
  const recording = setup.recording
    ? stubRecordingValue({
        pauseRecording: vi.fn(),
        resumeRecording: vi.fn(),
        stopAndUpload: vi.fn(() => Promise.resolve(true)),
        ...setup.recording,
      })
    : null;
  const view = render(
    <MemoryRouter initialEntries={[setup.path ?? '/app']}>
      <AuthContext.Provider
        value={{
          user: setup.user === undefined ? ada : setup.user,
          loading: false,
          error: null,
          signInWithGoogle: unavailable,
          signInWithApple: unavailable,
          signOut: unavailable,
        }}
      >
        <DeviceSyncContext.Provider
          value={
            setup.connection
              ? ({ connectionState: setup.connection } as DeviceSyncContextValue)
              : null
          }
        >
          <RecordingContext.Provider value={recording}>
            <SearchProvider>
              <TitleBarControlsProvider>
                <SidebarProvider>
                  <TitleBar />
                  {setup.page?.(controls)}
                </SidebarProvider>
              </TitleBarControlsProvider>
            </SearchProvider>
          </RecordingContext.Provider>
        </DeviceSyncContext.Provider>
      </AuthContext.Provider>
    </MemoryRouter>,
  );
  await act(() => Promise.resolve());
  return { view, recording };
}

/** A desktop host that answers the window plugin's questions from `state`. */
function windowHost(state = { fullscreen: false, maximized: false }, failing: string[] = []) {
  const host = createFakeHost();
  host.invoke.mockImplementation((cmd) => {
    if (failing.includes(cmd)) return Promise.reject(new Error('window gone'));
    if (cmd === 'plugin:window|is_fullscreen') return Promise.resolve(state.fullscreen);
    if (cmd === 'plugin:window|is_maximized') return Promise.resolve(state.maximized);
    return Promise.resolve(null);
  });
  return host;
}

const windowCalls = (host: FakeHost) =>
  host.invoke.mock.calls
    .filter(([cmd]) => !cmd.startsWith('plugin:window|is_'))
    .map(([cmd, args]) => [cmd, args]);

const titleBar = () => document.querySelector('header[data-titlebar]')!;
const button = (name: string | RegExp) => screen.getByRole('button', { name });

const stopRecording: (() => void)[] = [];

function recordEvents(...names: string[]) {
  const seen: { name: string; detail: unknown }[] = [];
  const record = (event: Event) =>
    seen.push({ name: event.type, detail: (event as CustomEvent).detail });
  for (const name of names) {
    window.addEventListener(name, record);
    stopRecording.push(() => window.removeEventListener(name, record));
  }
  return seen;
}

beforeEach(() => {
  localStorage.clear();
  for (const level of ['log', 'error', 'warn'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  for (const stop of stopRecording.splice(0)) stop();
  installHost(undefined);
  vi.restoreAllMocks();
  vi.doUnmock('../../features/library/components/RecordingsFilterPopover');
});

describe('filter', () => {
  it('asks the library for its filter on mount and shows its count on the Filter button', async () => {
    const seen = recordEvents('recordings-filter-request');
    await renderTitleBar();
    expect(seen.map(({ name }) => name)).toEqual(['recordings-filter-request']);
    expect(button('Filter')).toBeInTheDocument();
    expect(screen.queryByTestId('filter-count')).toBeNull();

    const sync = (detail: LibraryFilterState) =>
      act(() => {
        window.dispatchEvent(new CustomEvent('recordings-filter-sync', { detail }));
      });
    sync({ selectedTagIds: ['t-1'], selectedDate: '2026-01-05', tagNames: {} });
    expect(screen.getByTestId('filter-count')).toHaveTextContent('2');
    expect(button('Filter (2)')).toBeInTheDocument();
    sync({ selectedTagIds: ['t-1', 't-2', 't-3'], selectedDate: null });
    expect(screen.getByTestId('filter-count')).toHaveTextContent('3');
    sync({ selectedTagIds: [], selectedDate: null });
    expect(screen.queryByTestId('filter-count')).toBeNull();
  });

  it('opens the popover under the button and reports its changes to the library', async () => {
    vi.doMock('../../features/library/components/RecordingsFilterPopover', () => ({
      RecordingsFilterPopover: (props: {
        anchor: HTMLElement | null;
        onClose: () => void;
        onChange: (filter: LibraryFilterState) => void;
      }) => (
        <div role="dialog" data-anchor={props.anchor?.getAttribute('title') ?? ''}>
          <button
            type="button"
            onClick={() => props.onChange({ selectedTagIds: ['t-9'], selectedDate: null })}
          >
            pick a label
          </button>
          <button type="button" onClick={props.onClose}>
            done
          </button>
        </div>
      ),
    }));
    const seen = recordEvents('recordings-filter-change');
    await renderTitleBar();
    fireEvent.click(button('Filter'));
    expect(screen.getByRole('dialog')).toHaveAttribute('data-anchor', 'Filter');
    fireEvent.click(button('pick a label'));
    expect(seen).toEqual([
      {
        name: 'recordings-filter-change',
        detail: { selectedTagIds: ['t-9'], selectedDate: null },
      },
    ]);
    expect(screen.getByTestId('filter-count')).toHaveTextContent('1');
    fireEvent.click(button('done'));
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(button('Filter (1)'));
    fireEvent.click(button('Filter (1)'));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('library controls', () => {
  it('are on the library only; other pages have none unless they bring their own', async () => {
    const { view } = await renderTitleBar({ path: '/app/tasks' });
    expect(screen.queryByRole('button', { name: 'Menu' })).toBeNull();
    expect(screen.queryByRole('searchbox')).toBeNull();
    view.unmount();

    let showWorkspace: (shown: boolean) => void = () => {};
    await renderTitleBar({
      path: '/app',
      page: ({ useTitleBarControls }) => {
        function Workspace() {
          useTitleBarControls(<span>Workspace tools</span>);
          return null;
        }
        function Page() {
          const [shown, setShown] = useState(true);
          showWorkspace = setShown;
          return shown ? <Workspace /> : null;
        }
        return <Page />;
      },
    });
    expect(screen.getByText('Workspace tools')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Menu' })).toBeNull();
    act(() => showWorkspace(false));
    expect(screen.queryByText('Workspace tools')).toBeNull();
    expect(button('Menu')).toBeInTheDocument();
  });

  it('Sync asks for the sheet and the menu sends its event; Sync waits for a connected device in the desktop', async () => {
    const seen = recordEvents('toggle-titlebar-menu');
    const { view } = await renderTitleBar();
    const requests = vi.fn();
    const stop = (await import('../library/sync-sheet-request')).onSyncSheetRequest(requests);
    expect(screen.getByText('Tolvek Disconnected')).toBeInTheDocument();
    fireEvent.click(button('Sync'));
    fireEvent.click(button('Menu'));
    expect(requests.mock.calls).toEqual([['disconnected']]);
    expect(seen.map(({ name }) => name)).toEqual(['toggle-titlebar-menu']);
    stop();
    view.unmount();

    const disconnected = await renderTitleBar({ host: windowHost(), connection: 'disconnected' });
    expect(button('Sync')).toBeDisabled();
    disconnected.view.unmount();
    await renderTitleBar({ host: windowHost(), connection: 'connected' });
    expect(button('Sync')).toBeEnabled();
    const answered = vi.fn();
    const stopAnswering = (await import('../library/sync-sheet-request')).onSyncSheetRequest(
      answered,
    );
    fireEvent.click(button('Sync'));
    expect(answered.mock.calls).toEqual([['connected']]);
    stopAnswering();
    expect(screen.getByText('Tolvek Connected')).toBeInTheDocument();
    expect(document.querySelector('img[src="/tolvek-connected.png"]')).not.toBeNull();
  });
});

describe('recording controls', () => {
  it.each([
    { status: 'recording' as const, primary: 'Pause', call: 'pauseRecording' as const },
    { status: 'paused' as const, primary: 'Resume', call: 'resumeRecording' as const },
  ])('while $status: $primary and Stop', async ({ status, primary, call }) => {
    const { recording } = await renderTitleBar({ host: windowHost(), recording: { status } });
    fireEvent.click(button(primary));
    expect(recording![call]).toHaveBeenCalledTimes(1);
    fireEvent.click(button('Stop'));
    expect(recording!.stopAndUpload).toHaveBeenCalledWith();
  });

  it('Stop needs a signed-in user', async () => {
    await renderTitleBar({ host: windowHost(), recording: { status: 'recording' }, user: null });
    expect(button('Stop')).toBeDisabled();
  });

  it.each([
    { name: 'idle in the desktop', host: true, status: 'idle' as const },
    { name: 'recording in a browser', host: false, status: 'recording' as const },
  ])('none while $name', async ({ host, status }) => {
    await renderTitleBar({ host: host ? windowHost() : undefined, recording: { status } });
    expect(screen.queryByRole('button', { name: 'Stop' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Pause' })).toBeNull();
  });
});

describe('window controls and dragging', () => {
  it('close, minimise and full screen go to the window plugin', async () => {
    const host = windowHost();
    await renderTitleBar({ host });
    fireEvent.click(button('Close'));
    fireEvent.click(button('Minimize'));
    fireEvent.click(button('Enter Full Screen'));
    await act(() => Promise.resolve());
    expect(windowCalls(host)).toEqual([
      ['plugin:window|close', { label: 'main' }],
      ['plugin:window|minimize', { label: 'main' }],
      ['plugin:window|set_fullscreen', { label: 'main', value: true }],
    ]);
  });

  it('a failure is logged with its own text', async () => {
    const host = windowHost(undefined, ['plugin:window|close', 'plugin:window|set_fullscreen']);
    await renderTitleBar({ host });
    fireEvent.click(button('Close'));
    fireEvent.click(button('Enter Full Screen'));
    await waitFor(() => {
      expect(console.error).toHaveBeenCalledWith(
        '[TrafficLights] Close failed:',
        expect.anything(),
      );
      expect(console.error).toHaveBeenCalledWith(
        '[TrafficLights] Fullscreen toggle failed:',
        expect.anything(),
      );
    });
  });

  it('leave the bar in full screen; the collapsed sidebar section then shrinks to nothing', async () => {
    localStorage.setItem('tolvek-sidebar-collapsed', 'true');
    const host = windowHost();
    await renderTitleBar({ host });
    const left = titleBar().firstElementChild as HTMLElement;
    expect(left.style.width).toBe('84px');
    await act(() => host.emit('fullscreen-changed', true));
    expect(screen.queryByRole('button', { name: 'Close' })).toBeNull();
    expect(left.style.width).toBe('0px');
    await act(() => host.emit('fullscreen-changed', false));
    expect(button('Close')).toBeInTheDocument();
    fireEvent.click(button('Show sidebar'));
    expect(left.style.width).toBe('216px');
  });

  it('a window that starts in full screen shows no window controls', async () => {
    await renderTitleBar({ host: windowHost({ fullscreen: true, maximized: false }) });
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Close' })).toBeNull());
  });

  it('a browser has no window controls and no dragging', async () => {
    await renderTitleBar();
    expect(screen.queryByRole('button', { name: 'Close' })).toBeNull();
    fireEvent.mouseDown(titleBar(), { button: 0, detail: 1 });
    await act(() => Promise.resolve());
    expect(console.error).not.toHaveBeenCalled();
  });

  it('a press on the bar moves the window; a double press maximises or restores it', async () => {
    const state = { fullscreen: false, maximized: true };
    const host = windowHost(state);
    await renderTitleBar({ host });
    await act(() => Promise.resolve());

    fireEvent.mouseDown(screen.getByText('Tolvek Disconnected'), { button: 0, detail: 1 });
    fireEvent.mouseDown(button('Go back'), { button: 0, detail: 1 });
    fireEvent.mouseDown(button('Close'), { button: 0, detail: 1 });
    fireEvent.mouseDown(screen.getByRole('searchbox'), { button: 0, detail: 1 });
    // The field's frame and icon are its label; a panel opened from the bar floats over
    // the page and is no handle either (a window move would take the next key press).
    fireEvent.mouseDown(screen.getByRole('searchbox').closest('label')!.firstElementChild!, {
      button: 0,
      detail: 1,
    });
    fireEvent.click(button('Filter'));
    fireEvent.mouseDown(screen.getByRole('dialog', { name: 'Filter recordings' }), {
      button: 0,
      detail: 1,
    });
    fireEvent.mouseDown(titleBar(), { button: 2, detail: 1 });
    fireEvent.mouseDown(titleBar(), { button: 0, detail: 2 });
    state.maximized = false;
    await act(() => host.emit('window://resized', { width: 1186, height: 800 }));
    fireEvent.mouseDown(titleBar(), { button: 0, detail: 2 });
    await act(() => Promise.resolve());
    expect(windowCalls(host)).toEqual([
      ['plugin:window|start_dragging', { label: 'main' }],
      ['plugin:window|unmaximize', { label: 'main' }],
      ['plugin:window|maximize', { label: 'main' }],
    ]);
  });
});

describe('pages without the title bar', () => {
  it.each([
    { name: 'the desktop', host: true, controls: 1 },
    { name: 'a browser', host: false, controls: 0 },
  ])('in $name the strip at the top holds $controls set of window controls', async (row) => {
    const host = row.host ? windowHost() : undefined;
    installHost(host);
    const { WindowControlsStrip } =
      await import('../../features/titlebar/components/WindowControlsStrip');
    const { container } = render(<WindowControlsStrip />);
    await act(() => Promise.resolve());
    expect(screen.queryAllByRole('button', { name: 'Close' })).toHaveLength(row.controls);
    if (!host) return;
    fireEvent.mouseDown(container.firstElementChild!, { button: 0, detail: 1 });
    await act(() => Promise.resolve());
    expect(windowCalls(host)).toEqual([['plugin:window|start_dragging', { label: 'main' }]]);
  });
});

describe('window focus', () => {
  it('follows the page and, in the desktop, the window', async () => {
    const host = windowHost();
    installHost(host);
    const { useWindowFocus } = await import('../../features/titlebar/hooks/useWindowState');
    const { result } = renderHook(() => useWindowFocus());
    await act(() => Promise.resolve());
    act(() => {
      window.dispatchEvent(new Event('blur'));
    });
    expect(result.current).toBe(false);
    await act(() => host.emit('window://focus'));
    expect(result.current).toBe(true);
    await act(() => host.emit('window://blur'));
    expect(result.current).toBe(false);
    act(() => {
      window.dispatchEvent(new Event('focus'));
    });
    expect(result.current).toBe(true);
  });
});

describe('the bar itself', () => {
  it('narrows by the chat panel width and darkens while a page dims it', async () => {
    await renderTitleBar({
      page: ({ useTitleBarControlsContext }) => {
        function Dimmer() {
          const { setDimmed } = useTitleBarControlsContext();
          return (
            <button type="button" onClick={() => setDimmed(true)}>
              open dialog
            </button>
          );
        }
        return <Dimmer />;
      },
    });
    const bar = titleBar() as HTMLElement;
    act(() => {
      window.dispatchEvent(new CustomEvent('askTolvekSidebarWidth', { detail: 380 }));
    });
    expect(bar.style.width).toBe('calc(100% - 380px)');
    act(() => {
      window.dispatchEvent(new CustomEvent('askTolvekSidebarWidth', { detail: 0 }));
    });
    expect(bar.style.width).toBe('100%');

    const layer = bar.lastElementChild!;
    expect(layer.className).toContain('opacity-0');
    fireEvent.click(screen.getByText('open dialog'));
    expect(layer.className).toContain('opacity-100');
  });

  it('stays dark until the last of two stacked dialogs has closed', async () => {
    const open: Record<string, (shown: boolean) => void> = {};
    await renderTitleBar({
      page: ({ useTitleBarDimmed }) => {
        function Dialog({ name }: { name: string }) {
          const [shown, setShown] = useState(false);
          open[name] = setShown;
          useTitleBarDimmed(shown);
          return null;
        }
        return (
          <>
            <Dialog name="chat" />
            <Dialog name="history" />
          </>
        );
      },
    });
    const layer = titleBar().lastElementChild!;
    const shaded = () => layer.className.includes('opacity-100');
    for (const [step, expected] of [
      [() => open['chat']!(true), true],
      [() => open['history']!(true), true],
      [() => open['history']!(false), true],
      [() => open['chat']!(false), false],
    ] as const) {
      act(step);
      expect(shaded()).toBe(expected);
    }
  });
});
