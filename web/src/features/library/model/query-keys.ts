// Keys of the recordings' server state; invalidation and removal go by prefix.
import type { OrgRecordingFilters } from './org-filters';

export const recordingKeys = {
  all: ['recordings'] as const,
  infinite: ['recordings', 'infinite'] as const,
  details: ['recordingDetail'] as const,
  detail: (id: string) => ['recordingDetail', id] as const,
  localDetail: (id: string) => ['recordingDetail', id, 'local'] as const,
  orgList: (orgId: string, filters: OrgRecordingFilters) =>
    ['org-recordings', 'list', orgId, filters] as const,
  orgAll: ['org-recordings'] as const,
  organization: ['organization', 'current'] as const,
  search: (userId: string, text: string) => ['meeting-search', userId, text] as const,
  tags: ['tags'] as const,
};
