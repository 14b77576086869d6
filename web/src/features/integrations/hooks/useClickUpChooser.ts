// The ClickUp default-list chooser: workspace, then space, then list, each loaded when the
// one above it changes. What shows is derived from the user's choices and what loaded: a
// choice that no longer exists gives way to the only option there is, or to none. A list
// the user picks is saved at once; one taken automatically is not.
import { useEffect, useState } from 'react';
import type { IntegrationAccount } from '../../../lib/integrations/status';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useSaveClickUpDefaultList } from '../api/clickup-default-list';
import { useClickUpLists, type ClickUpList } from '../api/clickup-lists';
import { useClickUpSpaces, type ClickUpSpace } from '../api/clickup-spaces';
import { useClickUpWorkspaces } from '../api/clickup-workspaces';
import { keepOrOnly } from '../model/clickup-choice';

const NO_SPACES: ClickUpSpace[] = [];
const NO_LISTS: ClickUpList[] = [];

function useLoggedError(error: Error | null, text: string) {
  useEffect(() => {
    if (error) console.error(text, error);
  }, [error, text]);
}

export function useClickUpChooser(account: IntegrationAccount, onSaved: () => void) {
  const [workspaceChoice, setWorkspaceChoice] = useState(account.default_workspace_id ?? null);
  const [spaceChoice, setSpaceChoice] = useState(account.default_space_id ?? null);
  const [listChoice, setListChoice] = useState(account.default_list_id ?? null);
  const saver = useSaveClickUpDefaultList();

  const workspacesQuery = useClickUpWorkspaces(true);
  const workspaces = workspacesQuery.data ?? [];
  const workspaceId = workspaceChoice ?? (workspaces.length === 1 ? workspaces[0]!.id : null);

  const spacesQuery = useClickUpSpaces(workspaceId);
  const spaces = workspaceId === null ? NO_SPACES : (spacesQuery.data ?? NO_SPACES);
  const space = spacesQuery.data ? keepOrOnly(spaces, spaceChoice) : null;
  const spaceId =
    workspaceId === null ? null : spacesQuery.data ? (space?.id ?? null) : spaceChoice;

  const listsQuery = useClickUpLists(space?.id ?? null, space !== null && !space.lists);
  const loadedLists = space?.lists ?? listsQuery.data;
  const lists = space === null ? NO_LISTS : (loadedLists ?? NO_LISTS);
  const listId =
    spaceId === null
      ? null
      : loadedLists
        ? (keepOrOnly(lists, listChoice)?.id ?? null)
        : listChoice;

  useLoggedError(workspacesQuery.error, 'Failed to fetch ClickUp workspaces:');
  useLoggedError(spacesQuery.error, 'Failed to fetch ClickUp spaces:');
  useLoggedError(listsQuery.error, 'Failed to fetch ClickUp lists:');

  const chooseWorkspace = (id: string) => {
    setWorkspaceChoice(id);
    setSpaceChoice(null);
    setListChoice(null);
  };

  const chooseSpace = (id: string) => {
    setSpaceChoice(id);
    setListChoice(null);
  };

  const chooseList = async (id: string) => {
    setListChoice(id);
    try {
      await saver.mutateAsync({ accountId: account.id, workspaceId, spaceId, listId: id });
      toastSuccess('Default list saved');
      onSaved();
    } catch (cause) {
      console.error('Failed to save default list:', cause);
      toastError('Failed to save default list');
    }
  };

  return {
    workspaces,
    workspacesLoading: workspacesQuery.isPending,
    spaces,
    lists,
    workspaceId,
    spaceId,
    listId,
    loadingSpaces: workspaceId !== null && spacesQuery.isPending,
    loadingLists: space !== null && !space.lists && listsQuery.isPending,
    saving: saver.isPending,
    chooseWorkspace,
    chooseSpace,
    chooseList,
  };
}
