import { Accessibility, Loader2, Mic, type LucideIcon } from 'lucide-react';
import type {
  PermissionState,
  PermissionType,
} from '../../features/permissions/hooks/usePermissions';

const rows: Partial<
  Record<PermissionType, { title: string; description: string; Symbol: LucideIcon }>
> = {
  microphone: {
    title: 'Allow Tolvek to use your microphone',
    description: 'Tolvek needs mic access to record your meetings and conversations.',
    Symbol: Mic,
  },
  accessibility: {
    title: 'Allow Tolvek to use accessibility features',
    description: 'Enable global shortcuts to control recordings from anywhere.',
    Symbol: Accessibility,
  },
};

/** One permission as a switch: on when granted; a press asks for it (or opens its settings). */
export function PermissionRow({
  type,
  state,
  onChoose,
}: {
  type: PermissionType;
  state: PermissionState;
  onChoose: () => void;
}) {
  const row = rows[type];
  if (!row) return null;
  const granted = state.status === 'granted';
  const busy = state.status === 'checking' || state.isRequesting;
  const { Symbol } = row;
  return (
    <button
      type="button"
      role="switch"
      aria-checked={granted}
      aria-label={row.title}
      disabled={busy}
      onClick={onChoose}
      data-permission={type}
      data-status={state.status}
      className="flex w-full items-center gap-4 rounded-2xl border border-black/5 bg-white/80 px-5 py-4 text-left shadow-[0_1px_2px_rgba(0,0,0,0.04)] transition-colors hover:bg-white disabled:cursor-default"
    >
      <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-neutral-100 text-neutral-800">
        {busy ? (
          <Loader2 aria-hidden className="h-5 w-5 animate-spin" />
        ) : (
          <Symbol aria-hidden className="h-5 w-5" />
        )}
      </span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="text-[15px] font-medium text-neutral-900">{row.title}</span>
        <span className="mt-0.5 min-h-10 text-[13px] leading-5 text-neutral-500">
          {busy ? 'Checking permission...' : row.description}
        </span>
      </span>
      <span
        aria-hidden
        className={`relative h-[26px] w-[44px] shrink-0 rounded-full transition-colors ${
          granted ? 'bg-[#34c759]' : 'bg-neutral-300'
        }`}
      >
        <span
          className={`absolute top-[3px] h-5 w-5 rounded-full bg-white shadow transition-transform ${
            granted ? 'translate-x-[21px]' : 'translate-x-[3px]'
          }`}
        />
      </span>
    </button>
  );
}
