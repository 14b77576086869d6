// GET /api/v1/recycle-bin: one page of deleted items and how many the bin holds.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { BinPage } from '../model/bin-item';

export interface BinQuery {
  page?: number;
  limit?: number;
  resourceType?: string;
}

export async function listBinItems({ page, limit, resourceType }: BinQuery = {}): Promise<BinPage> {
  const { data } = await networkRequester.get<Partial<BinPage>>('/api/v1/recycle-bin', {
    query: { page, limit, resource_type: resourceType },
  });
  return { items: data?.items ?? [], total: data?.total ?? 0 };
}

export const recycleBinQuery = (page: number, limit: number) =>
  queryOptions({
    queryKey: ['recycleBin', 'list', { page, limit }],
    queryFn: () => listBinItems({ page, limit }),
    staleTime: 30_000,
  });

export function useRecycleBinQuery(page: number, limit: number) {
  return useQuery(recycleBinQuery(page, limit));
}
