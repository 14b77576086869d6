// PUT /api/v2/integrations/clickup/default-list: where exported tasks land in ClickUp.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export interface DefaultListChoice {
  accountId: string;
  workspaceId: string | null;
  spaceId: string | null;
  listId: string;
}

export async function saveClickUpDefaultList(choice: DefaultListChoice): Promise<void> {
  await networkRequester.put('/api/v2/integrations/clickup/default-list', {
    body: {
      account_id: choice.accountId,
      workspace_id: choice.workspaceId,
      space_id: choice.spaceId,
      list_id: choice.listId,
    },
  });
}

export const saveDefaultListMutation = mutationOptions({
  mutationKey: ['integrations', 'clickup', 'default-list'],
  mutationFn: saveClickUpDefaultList,
});

export function useSaveClickUpDefaultList() {
  return useMutation(saveDefaultListMutation);
}
