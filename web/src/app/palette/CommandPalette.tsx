// The main page's keyboard palette over a dimmed backdrop: Cmd/Ctrl+K opens it in the
// current tab's search (or closes it), Escape steps back to the root view and then closes
// it, and a press on the backdrop closes it.
import { useEffect } from 'react';
import { usePresence } from '../../components/usePresence';
import { ActionsView } from './ActionsView';
import { ChatsView } from './ChatsView';
import { viewForTab, type MainTab } from './palette-views';
import { RecordingsView } from './RecordingsView';
import { RootView } from './RootView';
import { CLOSE_ANIMATION_MS, type PaletteState } from './usePaletteState';

export function isPaletteShortcut(event: KeyboardEvent): boolean {
  return (event.metaKey || event.ctrlKey) && event.key.toLowerCase() === 'k';
}

export function CommandPalette({ palette, tab }: { palette: PaletteState; tab: MainTab }) {
  const { open, closing, view, inputs, toggle, close, setView, setInput } = palette;

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (isPaletteShortcut(event)) {
        event.preventDefault();
        toggle(viewForTab(tab));
      } else if (event.key === 'Escape' && open && !event.defaultPrevented) {
        if (view === 'root') close();
        else setView('root');
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [toggle, close, setView, tab, open, view]);

  const { shown } = usePresence(open && !closing, CLOSE_ANIMATION_MS);
  if (!open) return null;

  const back = () => setView('root');
  const common = { closing, onInput: (text: string) => setInput(view, text) };
  return (
    <div
      data-testid="command-palette"
      className={`fixed inset-0 z-[70] flex items-start justify-center bg-black/30 pt-[12vh] backdrop-blur-sm transition-opacity duration-150 ${
        shown ? 'opacity-100' : 'opacity-0'
      }`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) close();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-label="Command palette"
        data-view={view}
        className={`w-[640px] max-w-[calc(100vw-48px)] overflow-hidden rounded-2xl bg-white shadow-[0_24px_80px_rgba(0,0,0,0.25)] transition-transform duration-150 ${
          shown ? 'scale-100' : 'scale-[0.97]'
        }`}
      >
        {view === 'root' && (
          <RootView {...common} input={inputs.root} onOpenView={setView} onClose={close} />
        )}
        {view === 'recordings' && (
          <RecordingsView {...common} input={inputs.recordings} onBack={back} onDone={close} />
        )}
        {view === 'chats' && (
          <ChatsView {...common} input={inputs.chats} onBack={back} onDone={close} />
        )}
        {view === 'actions' && <ActionsView {...common} input={inputs.actions} onBack={back} />}
      </div>
    </div>
  );
}
