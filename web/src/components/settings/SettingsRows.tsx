// The building blocks of the settings sections: a page header with its back button,
// cards of rows, navigation rows, rows with an action and switch rows.
import { ChevronLeft, ChevronRight, ExternalLink } from 'lucide-react';
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';

export function SettingsPageHeader({
  backTo,
  title,
  subtitle,
  actions,
}: {
  backTo: string;
  title: string;
  subtitle?: ReactNode;
  actions?: ReactNode;
}) {
  const navigate = useNavigate();
  return (
    <header className="mb-6 flex items-start justify-between gap-4">
      <div className="flex items-start gap-2">
        <button
          type="button"
          aria-label="Back"
          onClick={() => void navigate(backTo)}
          className="mt-1 rounded-lg p-1 text-gray-500 hover:bg-gray-100 hover:text-gray-900"
        >
          <ChevronLeft className="h-5 w-5" />
        </button>
        <div>
          <h1 className="text-2xl font-semibold text-gray-900">{title}</h1>
          {subtitle && <p className="mt-0.5 text-sm text-gray-500">{subtitle}</p>}
        </div>
      </div>
      {actions}
    </header>
  );
}

export function SettingsCard({ title, children }: { title?: string; children: ReactNode }) {
  return (
    <section className="mb-6">
      {title && <h2 className="mb-2 text-sm font-medium text-gray-500">{title}</h2>}
      <div className="divide-y divide-gray-100 overflow-hidden rounded-2xl border border-gray-200 bg-white">
        {children}
      </div>
    </section>
  );
}

interface RowProps {
  icon?: ReactNode;
  label: string;
  description?: ReactNode;
  disabled?: boolean;
}

function RowText({ icon, label, description }: RowProps) {
  return (
    <>
      {icon && (
        <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg bg-gray-100 text-gray-700">
          {icon}
        </span>
      )}
      <span className="min-w-0 flex-1 text-left">
        <span className="block text-[15px] font-medium text-gray-900">{label}</span>
        {description && <span className="block text-[13px] text-gray-500">{description}</span>}
      </span>
    </>
  );
}

export function SettingsNavRow({
  trailingText,
  onClick,
  external = false,
  ...row
}: RowProps & { trailingText?: string; onClick: () => void; external?: boolean }) {
  return (
    <button
      type="button"
      onClick={onClick}
      disabled={row.disabled}
      className="flex w-full items-center gap-3 px-4 py-3 hover:bg-gray-50 disabled:pointer-events-none disabled:opacity-50"
    >
      <RowText {...row} />
      {trailingText && <span className="shrink-0 text-sm text-gray-500">{trailingText}</span>}
      {external ? (
        <ExternalLink aria-hidden className="h-4 w-4 shrink-0 text-gray-400" />
      ) : (
        <ChevronRight aria-hidden className="h-4 w-4 shrink-0 text-gray-400" />
      )}
    </button>
  );
}

export function Switch({
  checked,
  onToggle,
  disabled,
  label,
}: {
  checked: boolean;
  onToggle: () => void;
  disabled?: boolean;
  label: string;
}) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      disabled={disabled}
      onClick={onToggle}
      className={`relative h-7 w-[50px] shrink-0 rounded-full transition-colors disabled:pointer-events-none disabled:opacity-50 ${
        checked ? 'bg-green-500' : 'bg-gray-300'
      }`}
    >
      <span
        className={`absolute left-0.5 top-0.5 h-6 w-6 rounded-full bg-white shadow transition-transform ${
          checked ? 'translate-x-6' : 'translate-x-0'
        }`}
      />
    </button>
  );
}

export const settingsRowButton =
  'flex shrink-0 items-center gap-2 rounded-lg border border-gray-200 px-3 py-1.5 text-[13px] font-medium text-gray-900 hover:bg-gray-50 disabled:cursor-not-allowed disabled:opacity-60';

/** A row with its own control at the right (a button, a badge). */
export function SettingsActionRow({ action, ...row }: RowProps & { action: ReactNode }) {
  return (
    <div className={`flex items-center gap-3 px-4 py-3 ${row.disabled ? 'opacity-50' : ''}`}>
      <RowText {...row} />
      {action}
    </div>
  );
}

export function SettingsSwitchRow({
  enabled,
  onToggle,
  ...row
}: RowProps & { enabled: boolean; onToggle: () => void }) {
  return (
    <div className={`flex items-center gap-3 px-4 py-3 ${row.disabled ? 'opacity-50' : ''}`}>
      <RowText {...row} />
      <Switch checked={enabled} onToggle={onToggle} disabled={row.disabled} label={row.label} />
    </div>
  );
}
