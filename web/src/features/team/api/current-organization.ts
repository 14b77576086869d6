// GET /api/v1/organization/current through the API client's own five-minute cache (shared
// with sign-in and the settings list); a failure without a cached answer reads as no
// organisation.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { Team } from '../model/team';

const NO_TEAM: Team = { organization: null, members: [], invites: [] };

export async function getCurrentTeam(): Promise<Team> {
  try {
    const reply = (await networkRequester.getCurrentOrganization()) as unknown as Partial<Team>;
    return {
      organization: reply.organization ?? null,
      members: reply.members ?? [],
      invites: reply.invites ?? [],
    };
  } catch (cause) {
    console.error('[Team] Failed to load the organization:', cause);
    return NO_TEAM;
  }
}

// The page's lists live while it is shown; the API client keeps the cache between visits.
export const currentTeamQuery = queryOptions({
  queryKey: ['organization', 'team'],
  queryFn: getCurrentTeam,
  staleTime: 0,
  gcTime: 0,
});

export function useCurrentTeam() {
  return useQuery(currentTeamQuery);
}
