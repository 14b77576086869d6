// The sidebar's symbols: drawn solid for the current page, as a grey outline otherwise.
import type { NavItemId } from '../nav-items';

interface IconProps {
  active: boolean;
}

const ACTIVE = '#111111';
const INACTIVE = '#8A8A8A';

function HomeIcon({ active }: IconProps) {
  return (
    <svg viewBox="0 0 24 24" className="h-[18px] w-[18px]" aria-hidden>
      <path
        d="M3.5 10.2 12 3.5l8.5 6.7V19a1.5 1.5 0 0 1-1.5 1.5h-4.25v-5.75h-5.5v5.75H5A1.5 1.5 0 0 1 3.5 19z"
        fill={active ? ACTIVE : 'none'}
        stroke={active ? ACTIVE : INACTIVE}
        strokeWidth="1.8"
        strokeLinejoin="round"
      />
    </svg>
  );
}

function AskIcon({ active }: IconProps) {
  return (
    <svg viewBox="0 0 24 24" className="h-[18px] w-[18px]" aria-hidden>
      <path
        d="M12 3c.6 4.4 2.6 6.4 7 7-4.4.6-6.4 2.6-7 7-.6-4.4-2.6-6.4-7-7 4.4-.6 6.4-2.6 7-7z"
        fill={active ? ACTIVE : 'none'}
        stroke={active ? ACTIVE : INACTIVE}
        strokeWidth="1.8"
        strokeLinejoin="round"
      />
      <path
        d="M18.5 16.5c.25 1.5.9 2.15 2.5 2.5-1.6.35-2.25 1-2.5 2.5-.25-1.5-.9-2.15-2.5-2.5 1.6-.35 2.25-1 2.5-2.5z"
        fill={active ? ACTIVE : INACTIVE}
      />
    </svg>
  );
}

function ActionsIcon({ active }: IconProps) {
  return (
    <svg viewBox="0 0 24 24" className="h-[18px] w-[18px]" aria-hidden>
      <rect
        x="3.5"
        y="3.5"
        width="17"
        height="17"
        rx="4.5"
        fill={active ? ACTIVE : 'none'}
        stroke={active ? ACTIVE : INACTIVE}
        strokeWidth="1.8"
      />
      <path
        d="m8.2 12.2 2.6 2.6 5-5.4"
        fill="none"
        stroke={active ? '#FFFFFF' : INACTIVE}
        strokeWidth="1.9"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}

export const NAV_ICONS: Record<NavItemId, (props: IconProps) => React.JSX.Element> = {
  home: HomeIcon,
  ask: AskIcon,
  tasks: ActionsIcon,
};
