// The signed-in user's organisation as the service reports it: the user's role in it, its
// members and its open invites. Owners and admins read and change recordings through it.
import type { OrgContext } from '../recordings/recording-path';

export interface OrganizationMember {
  id?: string;
  userId: string;
  displayName?: string | null;
  email?: string | null;
  role: string;
  profileImageUrl?: string | null;
  recordingCount?: number | null;
  lastActive?: string | null;
}

export interface OrganizationInvite {
  id: string;
  email: string;
  role: string;
  createdAt?: string;
  expiresAt?: string;
}

export interface Organization {
  organization: { id: string; name?: string; role: string } | null;
  members: OrganizationMember[];
  invites: OrganizationInvite[];
}

export const NO_ORGANIZATION: Organization = { organization: null, members: [], invites: [] };

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null;

/** The service's answer with the rows that cannot be shown left out. */
export function organizationFrom(body: unknown): Organization {
  if (!isObject(body)) return NO_ORGANIZATION;
  const org = isObject(body.organization) ? body.organization : null;
  const members = Array.isArray(body.members) ? body.members : [];
  const invites = Array.isArray(body.invites) ? body.invites : [];
  return {
    organization:
      org && typeof org.id === 'string'
        ? {
            ...(org as { id: string; name?: string }),
            role: typeof org.role === 'string' ? org.role : 'member',
          }
        : null,
    members: members
      .filter((member): member is Record<string, unknown> & { userId: string } =>
        isObject(member) ? typeof member.userId === 'string' : false,
      )
      .map((member) => ({
        ...member,
        role: typeof member.role === 'string' ? member.role : 'member',
      })),
    invites: invites.filter(
      (invite): invite is OrganizationInvite =>
        isObject(invite) && typeof invite.id === 'string' && typeof invite.email === 'string',
    ),
  };
}

export const isOrgManagerRole = (role: string | undefined) => role === 'owner' || role === 'admin';

/** Owners and admins read and change recordings through the organisation. */
export function orgContextOf(organization: Organization | undefined): OrgContext | undefined {
  const org = organization?.organization;
  if (!org?.id) return undefined;
  return isOrgManagerRole(org.role) ? { orgId: org.id, isOrgAdmin: true } : undefined;
}
