// The main page's navigation: Home, Ask Tolvek and Actions, and at the bottom the
// signed-in user with the way into the settings.
import { Settings } from 'lucide-react';
import { Link, useLocation, useNavigate } from 'react-router';
import { useAuth } from '../../../lib/auth/useAuth';
import { useSidebar } from '../hooks/useSidebar';
import { activeNavItem, NAV_ITEMS } from '../nav-items';
import { NAV_ICONS } from './NavIcons';

function Avatar({ name, picture }: { name: string | null; picture: string | null }) {
  if (picture) {
    return (
      <img
        src={picture}
        alt=""
        referrerPolicy="no-referrer"
        className="h-8 w-8 shrink-0 rounded-[9.6px] object-cover"
      />
    );
  }
  return (
    <span
      aria-hidden
      className="flex h-8 w-8 shrink-0 items-center justify-center rounded-[9.6px] bg-neutral-300 text-sm font-semibold text-neutral-700"
    >
      {name?.trim().charAt(0).toUpperCase() || '?'}
    </span>
  );
}

export function NavigationSidebar() {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { isCollapsed } = useSidebar();
  const { user } = useAuth();
  const active = activeNavItem(pathname);

  return (
    <aside
      aria-label="Sidebar"
      aria-hidden={isCollapsed}
      inert={isCollapsed}
      data-collapsed={isCollapsed}
      className={`flex h-full shrink-0 flex-col overflow-hidden bg-[#F5F5F5] transition-[width,opacity] duration-300 ease-in-out ${
        isCollapsed ? 'w-0 opacity-0' : 'w-[200px] opacity-100'
      }`}
    >
      <nav className="flex w-[200px] flex-col gap-0.5 px-3 pt-2">
        {NAV_ITEMS.map(({ id, label, path }) => {
          const current = id === active;
          const Icon = NAV_ICONS[id];
          return (
            <Link
              key={id}
              to={path}
              aria-current={current ? 'page' : undefined}
              className={`flex h-9 items-center gap-2.5 rounded-[10px] px-2.5 text-[14px] transition-colors ${
                current
                  ? 'bg-[#E8E8E8] font-medium text-[#111111]'
                  : 'text-[#555555] hover:bg-[#EDEDED]'
              }`}
            >
              <Icon active={current} />
              {label}
            </Link>
          );
        })}
      </nav>
      {user && (
        <div className="mt-auto flex w-[200px] items-center gap-2.5 px-3 pb-4 pt-3">
          <Avatar name={user.displayName} picture={user.photoURL} />
          <span className="min-w-0 flex-1 truncate text-[14px] font-medium text-[#111111]">
            {user.displayName || 'Account'}
          </span>
          <button
            type="button"
            aria-label="Settings"
            title="Settings"
            onClick={() => void navigate('/app/settings')}
            className={`flex h-8 w-8 shrink-0 items-center justify-center rounded-lg transition-colors hover:bg-[#E8E8E8] ${
              active === 'settings' ? 'text-[#111111]' : 'text-[#6B6B6B]'
            }`}
          >
            <Settings aria-hidden className="h-[18px] w-[18px]" />
          </button>
        </div>
      )}
    </aside>
  );
}
