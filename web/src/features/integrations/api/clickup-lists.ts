// GET /api/v2/integrations/clickup/lists: a space's lists.
import { networkRequester } from '../../../lib/api/network-requester';

export interface ClickUpList {
  id: string;
  name: string;
  folder_name?: string | null;
}

export async function fetchClickUpLists(spaceId: string): Promise<ClickUpList[]> {
  const { data } = await networkRequester.get<{ data?: { lists?: ClickUpList[] } } | null>(
    '/api/v2/integrations/clickup/lists',
    { query: { space_id: spaceId } },
  );
  return data?.data?.lists ?? [];
}
