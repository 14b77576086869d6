// The settings' Account card: the signed-in user's picture (or initial), name and address.
import { SettingsCard } from '../../components/settings/SettingsRows';
import type { SignedInUser } from '../../lib/auth/useAuth';

function initialOf(user: SignedInUser): string {
  const source = user.displayName?.trim() || user.email?.trim() || '?';
  return source.charAt(0).toUpperCase();
}

export function AccountCard({ user }: { user: SignedInUser }) {
  return (
    <SettingsCard title="Account">
      <div className="flex items-center gap-3 px-4 py-3">
        {user.photoURL ? (
          <img
            src={user.photoURL}
            alt=""
            referrerPolicy="no-referrer"
            className="h-10 w-10 shrink-0 rounded-full object-cover"
          />
        ) : (
          <span
            aria-hidden
            className="flex h-10 w-10 shrink-0 items-center justify-center rounded-full bg-gray-200 text-base font-semibold text-gray-700"
          >
            {initialOf(user)}
          </span>
        )}
        <span className="min-w-0 flex-1">
          {user.displayName && (
            <span className="block truncate text-[15px] font-medium text-gray-900">
              {user.displayName}
            </span>
          )}
          {user.email && (
            <span className="block truncate text-[13px] text-gray-500">{user.email}</span>
          )}
        </span>
      </div>
    </SettingsCard>
  );
}
