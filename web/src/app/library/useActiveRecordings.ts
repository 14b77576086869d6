// The library's active list: the organisation's for its owners and admins (narrowed by
// the filters in the address), the user's own otherwise. The Home tab, the command
// palette and the settings' export read the same list.
import { useMemo } from 'react';
import { useSearchParams } from 'react-router';
import { useOrgRecordingsQuery } from '../../features/library/api/org-recordings-page';
import { readOrgFilters } from '../../features/library/model/org-filters';
import { useAuth } from '../../lib/auth/useAuth';
import { lastAnswerFailed } from '../../lib/api/use-failure-text';
import { useCurrentOrganization } from '../../lib/organization/api/current-organization';
import { orgContextOf } from '../../lib/organization/organization';
import { useRecordingsQuery } from './useRecordingsQuery';

export function useActiveRecordings() {
  const { user } = useAuth();
  const [params] = useSearchParams();
  const organization = useCurrentOrganization();
  // Until the lookup first answers; asked again after a failure, it leaves the page on the
  // list it shows rather than on a placeholder.
  const orgFailed = lastAnswerFailed(organization);
  const orgLoading = Boolean(user) && organization.isLoading && !orgFailed;
  const org = orgContextOf(organization.data);
  const orgView = Boolean(org);
  const orgFilters = useMemo(() => readOrgFilters(params), [params]);
  // The personal list waits until it is known whether the user sees an organisation's.
  const personal = useRecordingsQuery(orgLoading || orgView ? undefined : user?.uid);
  const orgList = useOrgRecordingsQuery(org?.orgId, orgFilters);
  return {
    organization,
    org,
    orgView,
    orgLoading,
    orgFailed,
    orgFilters,
    personal,
    orgList,
    list: orgView ? orgList : personal,
  };
}
