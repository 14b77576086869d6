// The bar across the top of every signed-in page. The window has no system title bar,
// so this one also moves the window (press and drag anywhere but on its controls) and
// maximises it on a double click.
import { ArrowLeft, ArrowRight, PanelLeft, Search } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useLocation } from 'react-router';
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import { isDesktop } from '../../platform/host';
import { useDeviceConnectionState } from '../../features/device-sync/hooks/useDeviceSync';
import { useSearch } from '../../features/search/hooks/useSearch';
import { useSidebar } from '../../features/sidebar/hooks/useSidebar';
import { useHistoryArrows } from '../../features/titlebar/hooks/useHistoryArrows';
import { useLibraryFilterMirror } from './useLibraryFilterMirror';
import { useTitleBarControlsContext } from '../../features/titlebar/hooks/useTitleBarControls';
import { useWindowDrag } from '../../features/titlebar/hooks/useWindowDrag';
import { useFullscreen, useMaximized } from '../../features/titlebar/hooks/useWindowState';
import { LibraryControls } from './LibraryControls';
import { WindowControls } from '../../features/titlebar/components/WindowControls';

const LEFT_SECTION_PX = 216;
const LEFT_SECTION_WITH_CONTROLS_PX = 84;

function ArrowButton({
  label,
  enabled,
  onClick,
  children,
}: {
  label: string;
  enabled: boolean;
  onClick: () => void;
  children: React.ReactNode;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      disabled={!enabled}
      onClick={onClick}
      className={`flex h-7 w-7 items-center justify-center rounded-md transition-colors ${
        enabled ? 'text-[#111111] hover:bg-[#F0F0F0]' : 'text-[#D4D4D4]'
      }`}
    >
      {children}
    </button>
  );
}

function DeviceStatus() {
  const connected = useDeviceConnectionState() === 'connected';
  return (
    <div className="flex items-center gap-2 pl-1" data-device-status>
      <img
        src={connected ? '/tolvek-connected.png' : '/tolvek-disconnected.png'}
        alt=""
        draggable={false}
        className="h-[21.274px] w-[31.68px] select-none"
      />
      <span className="whitespace-nowrap text-[13px] font-medium text-[#111111]">
        {connected ? 'Tolvek Connected' : 'Tolvek Disconnected'}
      </span>
    </div>
  );
}

function SearchField() {
  const { searchQuery, setSearchQuery } = useSearch();
  return (
    <label className="flex h-8 w-[240px] items-center gap-2 rounded-lg border border-[#E5E5E5] bg-[#FAFAFA] px-2.5 focus-within:border-[#BDBDBD] focus-within:bg-white">
      <Search aria-hidden className="h-4 w-4 shrink-0 text-[#8A8A8A]" />
      <input
        type="search"
        aria-label="Search Summaries"
        placeholder="Search Summaries"
        value={searchQuery}
        onChange={(event) => setSearchQuery(event.target.value)}
        className="h-full min-w-0 flex-1 bg-transparent text-[13px] text-[#111111] outline-none placeholder:text-[#9A9A9A] [&::-webkit-search-cancel-button]:hidden"
      />
    </label>
  );
}

/** The chat page's side panel takes this many pixels from the right of the bar. */
function useChatPanelWidth(): number {
  const [width, setWidth] = useState(0);
  useEffect(
    () =>
      onInPage<unknown>(InPageEvents.ASK_TOLVEK_SIDEBAR_WIDTH, (detail) =>
        setWidth(typeof detail === 'number' && detail > 0 ? detail : 0),
      ),
    [],
  );
  return width;
}

export function TitleBar() {
  const { pathname } = useLocation();
  const { isCollapsed, toggle } = useSidebar();
  const { controls, dimmed, forceWhiteBg } = useTitleBarControlsContext();
  const { canGoBack, canGoForward, goBack, goForward } = useHistoryArrows();
  const { filter, change } = useLibraryFilterMirror();
  const fullscreen = useFullscreen();
  const onDragPress = useWindowDrag(useMaximized());
  const chatPanelWidth = useChatPanelWidth();

  const showWindowControls = isDesktop() && !fullscreen;
  const onLibrary = pathname === '/app';
  const leftWidth = isCollapsed
    ? showWindowControls
      ? LEFT_SECTION_WITH_CONTROLS_PX
      : 0
    : LEFT_SECTION_PX;
  const rightContent =
    controls ?? (onLibrary ? <LibraryControls filter={filter} onFilterChange={change} /> : null);

  return (
    <header
      data-titlebar
      onMouseDown={onDragPress}
      className="relative flex h-[50px] shrink-0 select-none bg-white transition-[width] duration-300 ease-in-out"
      style={{ width: chatPanelWidth > 0 ? `calc(100% - ${chatPanelWidth}px)` : '100%' }}
    >
      <div
        className={`flex h-full shrink-0 items-center overflow-hidden transition-[width,background-color] duration-300 ease-in-out ${
          isCollapsed || forceWhiteBg ? 'bg-white' : 'bg-[#F5F5F5]'
        }`}
        style={{ width: leftWidth }}
      >
        {showWindowControls && <WindowControls className="shrink-0 pl-5" />}
        <button
          type="button"
          aria-label="Hide sidebar"
          title="Hide sidebar"
          tabIndex={isCollapsed ? -1 : 0}
          aria-hidden={isCollapsed}
          onClick={toggle}
          className={`ml-auto mr-3 flex h-7 w-7 shrink-0 items-center justify-center rounded-md text-[#6B6B6B] transition-opacity duration-300 hover:bg-[#EAEAEA] hover:text-[#111111] ${
            isCollapsed ? 'pointer-events-none opacity-0' : 'opacity-100'
          }`}
        >
          <PanelLeft aria-hidden className="h-[18px] w-[18px]" />
        </button>
      </div>
      <div className="flex min-w-0 flex-1 items-center gap-1 pl-3 pr-4">
        {isCollapsed && (
          <ArrowButton label="Show sidebar" enabled onClick={toggle}>
            <PanelLeft aria-hidden className="h-[18px] w-[18px] text-[#6B6B6B]" />
          </ArrowButton>
        )}
        <ArrowButton label="Go back" enabled={canGoBack} onClick={goBack}>
          <ArrowLeft aria-hidden className="h-[18px] w-[18px]" />
        </ArrowButton>
        <ArrowButton label="Go forward" enabled={canGoForward} onClick={goForward}>
          <ArrowRight aria-hidden className="h-[18px] w-[18px]" />
        </ArrowButton>
        <DeviceStatus />
        <div className="flex min-w-0 flex-1 justify-center px-4">
          {onLibrary && <SearchField />}
        </div>
        <div className="flex shrink-0 items-center">{rightContent}</div>
      </div>
      <div
        aria-hidden
        className={`pointer-events-none absolute inset-0 bg-black/30 backdrop-blur-[2px] transition-opacity duration-150 ${
          dimmed ? 'opacity-100' : 'opacity-0'
        }`}
      />
    </header>
  );
}
