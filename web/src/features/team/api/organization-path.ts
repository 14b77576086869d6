// The address of one organisation's team endpoints.
export const organizationPath = (orgId: string) =>
  `/api/v1/organization/${encodeURIComponent(orgId)}`;
