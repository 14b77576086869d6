// The settings screen: the list of sections beside (or, on narrow windows, above) the
// chosen section's content.
import { LogOut } from 'lucide-react';
import type { ReactNode } from 'react';

export interface SettingsSection {
  id: string;
  label: string;
  route: string;
  icon: ReactNode;
  visible?: boolean;
}

export interface SettingsFrameProps {
  sections: SettingsSection[];
  activeSection: string;
  onNavigate: (route: string) => void;
  onLogout?: () => void;
  content: ReactNode;
}

export function SettingsFrame({
  sections,
  activeSection,
  onNavigate,
  onLogout,
  content,
}: SettingsFrameProps) {
  const entry = 'flex shrink-0 items-center gap-2.5 whitespace-nowrap rounded-lg px-3 py-2 text-sm';
  return (
    <div data-page="settings" className="flex h-full min-h-0 flex-col md:flex-row">
      <nav
        aria-label="Settings"
        className="flex shrink-0 gap-1 overflow-x-auto border-b border-gray-200 p-3 md:w-60 md:flex-col md:overflow-x-visible md:border-b-0 md:border-r"
      >
        <h2 className="hidden px-3 pb-3 pt-1 font-['Inter_Display',Inter,sans-serif] text-base font-semibold tracking-[0.4px] text-gray-900 md:block">
          Admin
        </h2>
        {sections
          .filter((section) => section.visible !== false)
          .map((section) => {
            const active = section.id === activeSection;
            return (
              <button
                key={section.id}
                type="button"
                aria-current={active ? 'page' : undefined}
                onClick={() => onNavigate(section.route)}
                className={`${entry} ${active ? 'bg-gray-100 text-gray-900' : 'text-gray-500 hover:text-gray-900'}`}
              >
                {section.icon}
                {section.label}
              </button>
            );
          })}
        {onLogout && (
          <button
            type="button"
            onClick={onLogout}
            className={`${entry} text-red-600 hover:bg-red-50`}
          >
            <LogOut className="h-4 w-4" aria-hidden />
            Log Out
          </button>
        )}
      </nav>
      <div className="min-h-0 min-w-0 flex-1 overflow-y-auto p-6">{content}</div>
    </div>
  );
}
