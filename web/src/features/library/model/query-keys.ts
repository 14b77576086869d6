// Keys of the recordings' server state; invalidation and removal go by prefix.
import {
  organizationRecordingsKey,
  recordingDetailKey,
  recordingListKey,
  recordingListsKey,
} from '../../../lib/recordings/query-keys';
import type { OrgRecordingFilters } from './org-filters';

export const recordingKeys = {
  all: recordingListsKey,
  infinite: recordingListKey,
  details: ['recordingDetail'] as const,
  detail: recordingDetailKey,
  localDetail: (id: string) => ['recordingDetail', id, 'local'] as const,
  orgList: (orgId: string, filters: OrgRecordingFilters) =>
    ['org-recordings', 'list', orgId, filters] as const,
  orgAll: organizationRecordingsKey,
  search: (userId: string, text: string) => ['meeting-search', userId, text] as const,
  tags: ['tags'] as const,
};
