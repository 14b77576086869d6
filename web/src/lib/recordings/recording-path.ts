// Where one recording is read and changed: the organisation's path for its owners and
// admins, the user's own path otherwise.

export interface OrgContext {
  orgId: string;
  isOrgAdmin: true;
}

export function recordingPath(recordingId: string, org?: OrgContext | null): string {
  const id = encodeURIComponent(recordingId);
  return org
    ? `/api/v1/organization/${encodeURIComponent(org.orgId)}/recordings/${id}`
    : `/api/v1/recordings/${id}`;
}
