// GET /api/v1/organization/current through the client's five-minute cache: the user's
// organisation, role and members.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester, type Organization } from '../../../lib/api/network-requester';
import { recordingKeys } from '../model/query-keys';
import type { OrgContext } from './recording-path';

export interface OrgMember {
  userId: string;
  displayName?: string | null;
  email?: string | null;
  profileImageUrl?: string | null;
  role?: string;
}

export function fetchCurrentOrganization(): Promise<Organization> {
  return networkRequester.getCurrentOrganization();
}

export const currentOrganizationOptions = (userId: string | undefined) =>
  queryOptions({
    queryKey: recordingKeys.organization,
    queryFn: fetchCurrentOrganization,
    staleTime: 300_000,
    enabled: Boolean(userId),
  });

export function useCurrentOrganization(userId: string | undefined) {
  return useQuery(currentOrganizationOptions(userId));
}

/** Owners and admins read and change recordings through the organisation. */
export function orgContextOf(organization: Organization | undefined): OrgContext | undefined {
  const org = organization?.organization;
  if (!org?.id) return undefined;
  return org.role === 'owner' || org.role === 'admin'
    ? { orgId: org.id, isOrgAdmin: true }
    : undefined;
}

export function orgMembersOf(organization: Organization | undefined): OrgMember[] {
  const members = organization?.members ?? [];
  return members.filter(
    (member): member is OrgMember =>
      typeof member === 'object' &&
      member !== null &&
      typeof (member as OrgMember).userId === 'string',
  );
}
