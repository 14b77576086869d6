// Pages whose own features are not in the app yet. Each later feature replaces its
// placeholder in the route table; the update card sits where those pages will show it.
import type { ReactNode } from 'react';
import { AskTolvekTab } from '../features/ask-tolvek/components/AskTolvekTab';
import { NavigationSidebar } from '../features/sidebar/components/NavigationSidebar';
import { SupportLauncher } from '../features/sidebar/components/SupportLauncher';
import { useSidebar } from '../features/sidebar/hooks/useSidebar';
import { UpdateCard } from '../features/updater/components/UpdateCard';
import { LibraryHomePage } from './library/LibraryHomePage';
import { CommandPalette } from './palette/CommandPalette';
import type { MainTab } from './palette/palette-views';
import { usePaletteState } from './palette/usePaletteState';
import { SettingsScreen } from './settings/SettingsScreen';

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
        {tab === 'home' && <LibraryHomePage />}
        {tab === 'ask' && <AskTolvekTab onOpenSearch={() => palette.show('chats')} />}
        {tab === 'settings' && <SettingsScreen />}
        {children}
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
