// The footer of a connected ClickUp card: where exported tasks land.
import { Check, Loader2 } from 'lucide-react';
import { SelectField } from '../../../components/SelectField';
import type { IntegrationAccount } from '../../../lib/integrations/status';
import { useClickUpChooser } from '../hooks/useClickUpChooser';
import { listLabel } from '../model/clickup-choice';

export function ClickUpListChooser({
  account,
  onSaved,
}: {
  account: IntegrationAccount;
  onSaved: () => void;
}) {
  const chooser = useClickUpChooser(account, onSaved);
  return (
    <div className="mt-4 border-t border-[#EEEEEE] pt-4" data-testid="clickup-default-list">
      <div className="mb-2 flex items-center gap-2 text-[13px] font-medium text-[#333333]">
        Default list for action items
        {chooser.saving ? (
          <Loader2 aria-label="Saving" className="h-3.5 w-3.5 animate-spin" />
        ) : (
          chooser.listId && <Check aria-label="Chosen" className="h-3.5 w-3.5 text-[#1E9A4F]" />
        )}
      </div>
      <div className="flex gap-2">
        <SelectField
          label="Workspace"
          value={chooser.workspaceId}
          options={chooser.workspaces.map((workspace) => ({
            value: workspace.id,
            label: workspace.name,
          }))}
          onChange={chooser.chooseWorkspace}
          loading={chooser.workspacesLoading}
          disabled={chooser.workspaces.length <= 1}
        />
        <SelectField
          label="Space"
          value={chooser.spaceId}
          options={chooser.spaces.map((space) => ({ value: space.id, label: space.name }))}
          onChange={chooser.chooseSpace}
          loading={chooser.loadingSpaces}
          disabled={!chooser.workspaceId}
        />
        <SelectField
          label="List"
          value={chooser.listId}
          options={chooser.lists.map((list) => ({ value: list.id, label: listLabel(list) }))}
          onChange={(id) => void chooser.chooseList(id)}
          loading={chooser.loadingLists}
          disabled={!chooser.spaceId || chooser.saving}
        />
      </div>
    </div>
  );
}
