// Pages whose own features are not in the app yet. Each later feature replaces its
// placeholder in the route table; the update card sits where those pages will show it.
import { Suspense, type ReactNode } from 'react';
import { lazyPage, PageLoading } from '../components/lazy-page';
import { NavigationSidebar } from '../features/sidebar/components/NavigationSidebar';
import { SupportLauncher } from '../features/sidebar/components/SupportLauncher';
import { useSidebar } from '../features/sidebar/hooks/useSidebar';
import { UpdateCard } from '../features/updater/components/UpdateCard';
import { LibraryHomePage } from './library/LibraryHomePage';
import { CommandPalette } from './palette/CommandPalette';
import type { MainTab } from './palette/palette-views';
import { usePaletteState } from './palette/usePaletteState';

// The library is the first tab; the others load their code when first opened.
const AskTolvekTab = lazyPage(() =>
  import('../features/ask-tolvek/components/AskTolvekTab').then((m) => m.AskTolvekTab),
);
const SettingsScreen = lazyPage(() =>
  import('./settings/SettingsScreen').then((m) => m.SettingsScreen),
);

// The tabs' content arrives with their features; the sidebar, the help button, the update
// card and the command palette already sit where the main page places them.
export function MainAppPage({ tab, children }: { tab: MainTab; children?: ReactNode }) {
  const { isCollapsed } = useSidebar();
  const palette = usePaletteState();
  // The content lines up with the title bar's white part: beside the open sidebar it
  // starts where the bar's grey sidebar section ends.
  return (
    <div className="flex h-full bg-[#F5F5F5]">
      <NavigationSidebar />
      <main
        data-page={`app-${tab}`}
        className={`min-w-0 flex-1 bg-white transition-[margin,border-radius] duration-300 ease-in-out ${
          isCollapsed ? 'ml-0 rounded-none' : 'ml-4 rounded-tl-xl'
        }`}
      >
        <Suspense fallback={<PageLoading />}>
          {tab === 'home' && <LibraryHomePage />}
          {tab === 'ask' && <AskTolvekTab onOpenSearch={() => palette.show('chats')} />}
          {tab === 'settings' && <SettingsScreen />}
          {children}
        </Suspense>
      </main>
      <SupportLauncher />
      <UpdateCard />
      <CommandPalette palette={palette} tab={tab} />
    </div>
  );
}

export function EmptyPage({ name }: { name: string }) {
  return <main data-page={name} className="h-full" />;
}
