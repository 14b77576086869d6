// The organisation list's filters as they live in the page address.

export interface OrgRecordingFilters {
  /** YYYY-MM-DD. */
  startDate?: string;
  endDate?: string;
  /** A member's user id. */
  recordedBy?: string;
  tagIds?: string[];
  tagMode?: 'AND' | 'OR';
}

const KEYS = ['startDate', 'endDate', 'recordedBy', 'tagIds', 'tagMode'] as const;

export function readOrgFilters(params: URLSearchParams): OrgRecordingFilters {
  const filters: OrgRecordingFilters = {};
  for (const key of ['startDate', 'endDate', 'recordedBy'] as const) {
    const value = params.get(key);
    if (value) filters[key] = value;
  }
  const tagIds = (params.get('tagIds') ?? '').split(',').filter(Boolean);
  if (tagIds.length > 0) filters.tagIds = tagIds;
  const mode = params.get('tagMode');
  if (mode === 'AND' || mode === 'OR') filters.tagMode = mode;
  return filters;
}

/** A copy of `params` with the five filter keys replaced by `filters`; other keys stay. */
export function writeOrgFilters(
  params: URLSearchParams,
  filters: OrgRecordingFilters,
): URLSearchParams {
  const next = new URLSearchParams(params);
  for (const key of KEYS) next.delete(key);
  if (filters.startDate) next.set('startDate', filters.startDate);
  if (filters.endDate) next.set('endDate', filters.endDate);
  if (filters.recordedBy) next.set('recordedBy', filters.recordedBy);
  if (filters.tagIds && filters.tagIds.length > 0) next.set('tagIds', filters.tagIds.join(','));
  if (filters.tagMode) next.set('tagMode', filters.tagMode);
  return next;
}

/** The query of one organisation list page. */
export function orgFilterQuery(filters: OrgRecordingFilters): Record<string, string | undefined> {
  return {
    startDate: filters.startDate,
    endDate: filters.endDate,
    recordedBy: filters.recordedBy,
    tagIds: filters.tagIds && filters.tagIds.length > 0 ? filters.tagIds.join(',') : undefined,
    tagMode: filters.tagMode,
  };
}
