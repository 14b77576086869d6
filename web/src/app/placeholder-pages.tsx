// Pages whose own features are not in the app yet. Each later feature replaces its
// placeholder in the route table; the update card sits where those pages will show it.
import { NavigationSidebar } from '../features/sidebar/components/NavigationSidebar';
import { SupportLauncher } from '../features/sidebar/components/SupportLauncher';
import { UpdateCard } from '../features/updater/components/UpdateCard';

// The tabs' content arrives with their features; the sidebar, the help button and the
// update card already sit where the main page places them.
export function MainAppPage({ tab }: { tab: 'home' | 'ask' | 'tasks' | 'settings' }) {
  return (
    <div className="flex h-full">
      <NavigationSidebar />
      <main data-page={`app-${tab}`} className="min-w-0 flex-1 bg-white" />
      <SupportLauncher />
      <UpdateCard />
    </div>
  );
}

export function EmptyPage({ name }: { name: string }) {
  return <main data-page={name} className="h-full" />;
}
