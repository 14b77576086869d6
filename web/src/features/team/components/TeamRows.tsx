// The rows of the team table: a member and an open invite.
import { Crown } from 'lucide-react';
import { useState } from 'react';
import { formatLastActive, memberName, type TeamInvite, type TeamMember } from '../model/team';

function Avatar({ name, image }: { name: string; image?: string | null }) {
  const [failed, setFailed] = useState(false);
  if (image && !failed) {
    return (
      <img
        src={image}
        alt=""
        onError={() => setFailed(true)}
        className="h-8 w-8 rounded-full object-cover"
      />
    );
  }
  return (
    <span className="flex h-8 w-8 items-center justify-center rounded-full bg-gray-200 text-sm font-medium text-gray-700">
      {name.charAt(0).toUpperCase()}
    </span>
  );
}

const ROLE_LABELS: Record<string, string> = { owner: 'Owner', admin: 'Admin', member: 'Member' };
const action = 'rounded-md px-2 py-1 text-xs font-medium hover:bg-gray-100 disabled:opacity-50';

export function MemberRow({
  member,
  manager,
  busy,
  onRole,
  onRemove,
}: {
  member: TeamMember;
  manager: boolean;
  busy: boolean;
  onRole: (role: string) => void;
  onRemove: () => void;
}) {
  const owner = member.role === 'owner';
  const name = memberName(member);
  return (
    <tr data-member={member.userId} className="border-t border-gray-100">
      <td className="py-2.5 pr-3">
        <div className="flex items-center gap-3">
          <Avatar name={member.displayName || member.email || '?'} image={member.profileImageUrl} />
          <div className="min-w-0">
            <p className="flex items-center gap-1 text-sm font-medium text-gray-900">
              {name}
              {owner && <Crown aria-label="Owner" className="h-3.5 w-3.5 text-amber-500" />}
            </p>
            <p className="truncate text-xs text-gray-500">{member.email}</p>
          </div>
        </div>
      </td>
      <td className="pr-3">
        {manager && !owner ? (
          <select
            aria-label={`Role of ${name}`}
            value={member.role}
            disabled={busy}
            onChange={(event) => onRole(event.target.value)}
            className="rounded-md border border-gray-200 px-2 py-1 text-sm disabled:opacity-50"
          >
            <option value="member">Member</option>
            <option value="admin">Admin</option>
          </select>
        ) : (
          <span className="rounded bg-gray-100 px-2 py-0.5 text-xs text-gray-700">
            {ROLE_LABELS[member.role] ?? member.role}
          </span>
        )}
      </td>
      <td className="pr-3 text-sm text-gray-700">{member.recordingCount ?? 0}</td>
      <td className="pr-3 text-sm text-gray-500">{formatLastActive(member.lastActive)}</td>
      {manager && (
        <td>
          {!owner && (
            <button
              type="button"
              disabled={busy}
              onClick={onRemove}
              className={`${action} text-red-600`}
            >
              Remove
            </button>
          )}
        </td>
      )}
    </tr>
  );
}

export function InviteRow({
  invite,
  manager,
  resending,
  busy,
  onResend,
  onCancel,
}: {
  invite: TeamInvite;
  manager: boolean;
  resending: boolean;
  busy: boolean;
  onResend: () => void;
  onCancel: () => void;
}) {
  return (
    <tr data-invite={invite.email} className="border-t border-gray-100">
      <td className="py-2.5 pr-3">
        <div className="flex items-center gap-3">
          <Avatar name={invite.email} />
          <div className="min-w-0">
            <p className="flex items-center gap-2 text-sm font-medium text-gray-900">
              {invite.email.split('@')[0]}
              <span className="rounded bg-blue-50 px-1.5 py-0.5 text-[11px] text-blue-600">
                invited
              </span>
            </p>
            <p className="truncate text-xs text-gray-500">{invite.email}</p>
          </div>
        </div>
      </td>
      <td className="pr-3 text-gray-400">–</td>
      <td className="pr-3 text-gray-400">–</td>
      <td className="pr-3 text-gray-400">–</td>
      {manager && (
        <td className="space-x-1">
          <button type="button" disabled={busy} onClick={onResend} className={action}>
            {resending ? '...' : 'Resend'}
          </button>
          <button type="button" disabled={busy} onClick={onCancel} className={action}>
            Cancel
          </button>
        </td>
      )}
    </tr>
  );
}
