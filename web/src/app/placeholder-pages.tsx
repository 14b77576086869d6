// Pages whose own features are not in the app yet. Each later feature replaces its
// placeholder in the route table; the update card sits where those pages will show it.
import { UpdateCard } from '../features/updater/components/UpdateCard';

export function OnboardingPage() {
  return (
    <main data-page="onboarding" className="h-full">
      <UpdateCard />
    </main>
  );
}

export function MainAppPage({ tab }: { tab: 'home' | 'ask' | 'tasks' | 'settings' }) {
  return (
    <main data-page={`app-${tab}`} className="h-full">
      <UpdateCard />
    </main>
  );
}

export function EmptyPage({ name }: { name: string }) {
  return <main data-page={name} className="h-full" />;
}
