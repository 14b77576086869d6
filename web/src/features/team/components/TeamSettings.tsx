// The "Team" section: the organisation's members and open invites, managed by owners and
// admins; without an organisation, how to ask for one.
import { Search, Users } from 'lucide-react';
import { useState, type KeyboardEvent } from 'react';
import { SUPPORT_LINKS } from '../../../lib/support-links';
import { openMailTo } from '../../../lib/external-url';
import { useCurrentOrganization } from '../../../lib/organization/api/current-organization';
import { toastError, toastSuccess } from '../../../lib/toast';
import { writeClipboardText } from '../../../platform/clipboard';
import { useCancelInvite } from '../api/cancel-invite';
import { useChangeMemberRole } from '../api/change-member-role';
import { useInviteMember } from '../api/invite-member';
import { useRemoveMember } from '../api/remove-member';
import { useResendInvite } from '../api/resend-invite';
import { canManage, inviteProblem, visibleRows } from '../model/team';
import { InviteRow, MemberRow } from './TeamRows';

const ACCESS_SUBJECT = 'Tolvek organization plan';

function TeamSkeleton() {
  return (
    <div aria-label="Loading" className="animate-pulse space-y-3">
      <div className="h-8 w-48 rounded bg-gray-100" />
      <div className="h-6 rounded bg-gray-100" />
      {[0, 1, 2].map((row) => (
        <div key={row} className="h-12 rounded bg-gray-100" />
      ))}
    </div>
  );
}

function NoOrganization() {
  return (
    <div data-section="organization" className="mx-auto max-w-2xl">
      <h1 className="flex items-center gap-2 text-2xl font-semibold text-gray-900">
        <Users className="h-6 w-6" aria-hidden />
        Team
      </h1>
      <p className="mt-1 text-sm text-gray-500">Collaborate with your team on Tolvek</p>
      <div className="mt-6 rounded-2xl border border-dashed border-gray-300 p-6">
        <p className="font-medium text-gray-900">Organization plan</p>
        <p className="mt-1 text-sm text-gray-500">
          Contact us to get access to our organization plan
        </p>
        <p className="mt-3 text-sm text-gray-700">
          Contact us at{' '}
          <button
            type="button"
            className="font-medium text-blue-600 hover:underline"
            onClick={() =>
              void openMailTo(
                `${SUPPORT_LINKS.supportEmail}?subject=${encodeURIComponent(ACCESS_SUBJECT)}`,
              )
            }
          >
            {SUPPORT_LINKS.supportEmail}
          </button>{' '}
          to get access.
        </p>
      </div>
    </div>
  );
}

export function TeamSettings() {
  const query = useCurrentOrganization();
  const team = query.data ?? null;
  const [search, setSearch] = useState('');
  const [inviting, setInviting] = useState(false);
  const [email, setEmail] = useState('');
  const [busy, setBusy] = useState<string | null>(null);
  const invite = useInviteMember();
  const resend = useResendInvite();
  const cancel = useCancelInvite();
  const remove = useRemoveMember();
  const changeRole = useChangeMemberRole();

  if (!team) return query.isPending ? <TeamSkeleton /> : <NoOrganization />;
  const organization = team.organization;
  if (!organization) return <NoOrganization />;
  const orgId = organization.id;
  const manager = canManage(organization.role);
  const rows = visibleRows(team, search);

  /** Runs one action at a time under the busy mark; false when it failed. */
  async function run(mark: string, work: () => Promise<void>, failure: string): Promise<boolean> {
    setBusy(mark);
    try {
      await work();
      return true;
    } catch (cause) {
      console.error(`[Team] ${failure}:`, cause);
      toastError(failure);
      return false;
    } finally {
      setBusy(null);
    }
  }

  async function sendInvite() {
    const address = email.trim().toLowerCase();
    if (!orgId || !address || !team) return;
    const problem = inviteProblem(team, address);
    if (problem) {
      toastError(problem);
      return;
    }
    try {
      await invite.mutateAsync({ orgId, email: address });
      setEmail('');
      toastSuccess('Invite sent');
    } catch (cause) {
      console.error('[Team] Failed to send invite:', cause);
      toastError('Failed to send invite');
    }
  }

  function onInviteKey(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key === 'Enter') void sendInvite();
    if (event.key === 'Escape') {
      setInviting(false);
      setEmail('');
    }
  }

  async function setRole(userId: string, role: string) {
    const done = await run(
      `role-${userId}`,
      () => changeRole.mutateAsync({ orgId, userId, role }),
      'Failed to update role',
    );
    if (done) toastSuccess('Role updated');
  }

  async function removeOne(userId: string) {
    if (
      await run(
        `remove-${userId}`,
        () => remove.mutateAsync({ orgId, userId }),
        'Failed to remove member',
      )
    )
      toastSuccess('Member removed');
  }

  async function resendOne(inviteId: string) {
    if (
      await run(
        `resend-${inviteId}`,
        () => resend.mutateAsync({ orgId, inviteId }),
        'Failed to resend invite',
      )
    )
      toastSuccess('Invite resent');
  }

  async function cancelOne(inviteId: string) {
    if (
      await run(
        `invite-${inviteId}`,
        () => cancel.mutateAsync({ orgId, inviteId }),
        'Failed to cancel invite',
      )
    )
      toastSuccess('Invite cancelled');
  }

  async function copyTeamId() {
    try {
      await writeClipboardText(orgId);
      toastSuccess('Copied to clipboard');
    } catch (cause) {
      console.error('[Team] Failed to copy the team id:', cause);
    }
  }

  const empty = rows.members.length === 0 && rows.invites.length === 0;
  const widths = ['30%', '12%', '18%', '15%', '25%'];
  return (
    <div data-section="organization" className="mx-auto max-w-4xl">
      <h1 className="text-2xl font-semibold text-gray-900">Manage Members</h1>
      {organization.name && <p className="mt-0.5 text-sm text-gray-500">{organization.name}</p>}
      <div className="mt-5 flex items-center gap-3">
        <label className="flex flex-1 items-center gap-2 rounded-lg border border-gray-200 px-3 py-2">
          <Search className="h-4 w-4 text-gray-400" aria-hidden />
          <input
            type="search"
            aria-label="Search by name or email"
            placeholder="Search by name or email"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            className="flex-1 text-sm outline-none"
          />
        </label>
        {manager && (
          <button
            type="button"
            onClick={() => setInviting(true)}
            className="rounded-lg bg-gray-900 px-4 py-2 text-sm font-medium text-white"
          >
            Invite Users
          </button>
        )}
      </div>
      {inviting && (
        <div className="mt-3 flex items-center gap-2">
          <input
            autoFocus
            type="email"
            aria-label="Email address"
            placeholder="Enter email address"
            value={email}
            onChange={(event) => setEmail(event.target.value)}
            onKeyDown={onInviteKey}
            className="flex-1 rounded-lg border border-gray-200 px-3 py-2 text-sm outline-none focus:border-gray-400"
          />
          <button
            type="button"
            disabled={!email.trim()}
            onClick={() => void sendInvite()}
            className="rounded-lg bg-gray-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
          >
            Send
          </button>
          <button
            type="button"
            onClick={() => {
              setInviting(false);
              setEmail('');
            }}
            className="rounded-lg px-4 py-2 text-sm text-gray-700 hover:bg-gray-100"
          >
            Cancel
          </button>
        </div>
      )}
      <table className="mt-5 w-full table-fixed text-left">
        <colgroup>
          {widths.slice(0, manager ? 5 : 4).map((width, index) => (
            <col key={index} style={{ width }} />
          ))}
        </colgroup>
        <thead className="text-xs font-medium text-gray-500">
          <tr>
            <th className="pb-2">Name</th>
            <th className="pb-2">Role</th>
            <th className="pb-2">Recorded Conversations</th>
            <th className="pb-2">Last Active</th>
            {manager && <th className="pb-2">Actions</th>}
          </tr>
        </thead>
        <tbody>
          {rows.members.map((member) => (
            <MemberRow
              key={member.userId}
              member={member}
              manager={manager}
              busy={busy === `role-${member.userId}` || busy === `remove-${member.userId}`}
              onRole={(role) => void setRole(member.userId, role)}
              onRemove={() => void removeOne(member.userId)}
            />
          ))}
          {rows.invites.map((entry) => (
            <InviteRow
              key={entry.id}
              invite={entry}
              manager={manager}
              resending={busy === `resend-${entry.id}`}
              busy={busy === `resend-${entry.id}` || busy === `invite-${entry.id}`}
              onResend={() => void resendOne(entry.id)}
              onCancel={() => void cancelOne(entry.id)}
            />
          ))}
        </tbody>
      </table>
      {empty && (
        <p className="py-8 text-center text-sm text-gray-500">
          {search.trim() ? 'No members match your search' : 'No members yet'}
        </p>
      )}
      <p className="mt-6 text-xs text-gray-500">
        Team ID:{' '}
        <button
          type="button"
          title="Click to copy"
          onClick={() => void copyTeamId()}
          className="font-mono hover:underline"
        >
          {orgId}
        </button>
      </p>
    </div>
  );
}
