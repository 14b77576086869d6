// Keys of the recordings' server state; invalidation and removal go by prefix.
import { recordingDetailKey, recordingListKey } from '../../../lib/recordings/query-keys';
import type { OrgRecordingFilters } from './org-filters';

export const recordingKeys = {
  all: ['recordings'] as const,
  infinite: recordingListKey,
  details: ['recordingDetail'] as const,
  detail: recordingDetailKey,
  localDetail: (id: string) => ['recordingDetail', id, 'local'] as const,
  orgList: (orgId: string, filters: OrgRecordingFilters) =>
    ['org-recordings', 'list', orgId, filters] as const,
  orgAll: ['org-recordings'] as const,
  search: (userId: string, text: string) => ['meeting-search', userId, text] as const,
  tags: ['tags'] as const,
};
