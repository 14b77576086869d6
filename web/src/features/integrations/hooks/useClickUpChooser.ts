// The ClickUp default-list chooser's state: workspace, then space, then list, each
// loaded when the one above it changes. A list chosen by the user is saved at once; one
// chosen automatically (the only one there is) is not.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { IntegrationAccount } from '../../../lib/integrations/status';
import { toastError, toastSuccess } from '../../../lib/toast';
import { saveClickUpDefaultList } from '../api/clickup-default-list';
import { fetchClickUpLists, type ClickUpList } from '../api/clickup-lists';
import { fetchClickUpSpaces, type ClickUpSpace } from '../api/clickup-spaces';
import { useClickUpWorkspaces } from '../api/clickup-workspaces';
import { keepOrOnly } from '../model/clickup-choice';

async function listsOf(space: ClickUpSpace): Promise<ClickUpList[]> {
  if (space.lists) return space.lists;
  try {
    return await fetchClickUpLists(space.id);
  } catch (cause) {
    console.error('Failed to fetch ClickUp lists:', cause);
    return [];
  }
}

export function useClickUpChooser(account: IntegrationAccount, onSaved: () => void) {
  const workspacesQuery = useClickUpWorkspaces(true);
  const [workspaceId, setWorkspaceId] = useState(account.default_workspace_id ?? null);
  const [spaceId, setSpaceId] = useState(account.default_space_id ?? null);
  const [listId, setListId] = useState(account.default_list_id ?? null);
  const [spaces, setSpaces] = useState<ClickUpSpace[]>([]);
  const [lists, setLists] = useState<ClickUpList[]>([]);
  const [loadingSpaces, setLoadingSpaces] = useState(false);
  const [loadingLists, setLoadingLists] = useState(false);
  const [saving, setSaving] = useState(false);
  // Only the newest load may set what it found: a slow answer for an earlier choice loses.
  const generation = useRef(0);

  const settleLists = useCallback(
    async (space: ClickUpSpace, preferredList: string | null, turn: number) => {
      setLoadingLists(true);
      const found = await listsOf(space);
      if (turn !== generation.current) return;
      setLoadingLists(false);
      setLists(found);
      setListId(keepOrOnly(found, preferredList)?.id ?? null);
    },
    [],
  );

  const loadWorkspace = useCallback(
    async (workspace: string | null, preferredSpace: string | null, preferredList: string | null) => {
      const turn = ++generation.current;
      setLists([]);
      if (!workspace) {
        setSpaces([]);
        setSpaceId(null);
        setListId(null);
        return;
      }
      setLoadingSpaces(true);
      let found: ClickUpSpace[] = [];
      try {
        found = await fetchClickUpSpaces(workspace);
      } catch (cause) {
        console.error('Failed to fetch ClickUp spaces:', cause);
      }
      if (turn !== generation.current) return;
      setLoadingSpaces(false);
      setSpaces(found);
      const space = keepOrOnly(found, preferredSpace);
      setSpaceId(space?.id ?? null);
      if (!space) {
        setListId(null);
        return;
      }
      await settleLists(space, preferredList, turn);
    },
    [settleLists],
  );

  // The account's saved choice, once.
  useEffect(() => {
    void loadWorkspace(
      account.default_workspace_id ?? null,
      account.default_space_id ?? null,
      account.default_list_id ?? null,
    );
  }, [account.default_workspace_id, account.default_space_id, account.default_list_id, loadWorkspace]);

  const workspaces = workspacesQuery.data ?? [];
  useEffect(() => {
    if (workspacesQuery.error) console.error('Failed to fetch ClickUp workspaces:', workspacesQuery.error);
  }, [workspacesQuery.error]);
  useEffect(() => {
    if (workspaceId === null && workspaces.length === 1) {
      setWorkspaceId(workspaces[0]!.id);
      void loadWorkspace(workspaces[0]!.id, null, null);
    }
  }, [workspaces, workspaceId, loadWorkspace]);

  const chooseWorkspace = (id: string) => {
    setWorkspaceId(id);
    setSpaceId(null);
    setListId(null);
    void loadWorkspace(id, null, null);
  };

  const chooseSpace = (id: string) => {
    const turn = ++generation.current;
    setSpaceId(id);
    setListId(null);
    setLists([]);
    const space = spaces.find((candidate) => candidate.id === id);
    if (space) void settleLists(space, null, turn);
  };

  const chooseList = async (id: string) => {
    setListId(id);
    setSaving(true);
    try {
      await saveClickUpDefaultList({ accountId: account.id, workspaceId, spaceId, listId: id });
      toastSuccess('Default list saved');
      onSaved();
    } catch (cause) {
      console.error('Failed to save default list:', cause);
      toastError('Failed to save default list');
    } finally {
      setSaving(false);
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
    loadingSpaces,
    loadingLists,
    saving,
    chooseWorkspace,
    chooseSpace,
    chooseList,
  };
}
