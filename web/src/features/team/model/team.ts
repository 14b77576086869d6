// The team page's reading of the organisation: who may manage, the order and search of
// the rows, the invite checks and how "last active" reads.

export type Role = 'owner' | 'admin' | 'member';

import {
  isOrgManagerRole,
  type Organization,
  type OrganizationInvite,
  type OrganizationMember,
} from '../../../lib/organization/organization';

export type Team = Organization;
export type TeamMember = OrganizationMember;
export type TeamInvite = OrganizationInvite;

export const canManage = isOrgManagerRole;

const ROLE_ORDER: Record<string, number> = { owner: 0, admin: 1, member: 2 };

export function sortByRole(members: TeamMember[]): TeamMember[] {
  return [...members].sort((a, b) => (ROLE_ORDER[a.role] ?? 3) - (ROLE_ORDER[b.role] ?? 3));
}

export function visibleRows(
  team: Team,
  search: string,
): { members: TeamMember[]; invites: TeamInvite[] } {
  const text = search.trim().toLowerCase();
  const has = (value: string | null | undefined) => (value ?? '').toLowerCase().includes(text);
  const members = text
    ? team.members.filter((m) => has(m.displayName) || has(m.email))
    : team.members;
  const invites = text ? team.invites.filter((invite) => has(invite.email)) : team.invites;
  return { members: sortByRole(members), invites };
}

/** Why an address cannot be invited, or null when it can; compares trimmed and lower-cased. */
export function inviteProblem(team: Team, address: string): string | null {
  const email = address.trim().toLowerCase();
  if (team.invites.some((invite) => invite.email.trim().toLowerCase() === email))
    return 'Invite already sent to this email';
  if (team.members.some((member) => (member.email ?? '').trim().toLowerCase() === email))
    return 'This user is already a member';
  return null;
}

export const memberName = (member: Pick<TeamMember, 'displayName' | 'email'>) =>
  member.displayName || (member.email ?? '').split('@')[0] || '';

const plural = (count: number, unit: string) => `${count} ${unit}${count === 1 ? '' : 's'} ago`;

export function formatLastActive(time: string | null | undefined, now = Date.now()): string {
  if (!time) return 'Never';
  const then = new Date(time).getTime();
  if (Number.isNaN(then)) return 'Never';
  const minutes = Math.floor((now - then) / 60_000);
  if (minutes < 1) return 'Just now';
  if (minutes < 60) return plural(minutes, 'min');
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return plural(hours, 'hour');
  const days = Math.floor(hours / 24);
  if (days < 30) return plural(days, 'day');
  return plural(Math.floor(days / 30), 'month');
}
