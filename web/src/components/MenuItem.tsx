// One entry of a pop-up menu: an icon and a label, red for a destructive action.
import type { ReactNode } from 'react';

export function MenuItem({
  icon,
  label,
  onClick,
  danger = false,
  disabled = false,
}: {
  icon: ReactNode;
  label: string;
  onClick: () => void;
  danger?: boolean;
  disabled?: boolean;
}) {
  return (
    <button
      type="button"
      role="menuitem"
      disabled={disabled}
      onClick={onClick}
      className={`flex w-full items-center gap-2.5 rounded-lg px-3 py-2 text-left text-[13px] hover:bg-[#F5F5F5] disabled:cursor-not-allowed disabled:opacity-50 ${
        danger ? 'text-[#DC2626]' : 'text-[#111111]'
      }`}
    >
      {icon}
      {label}
    </button>
  );
}
