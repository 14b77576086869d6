// The workspace's tabs, and at their right the template the summary was written with.
import { TAB_LABELS, type WorkspaceTab } from '../model/workspace-tabs';

export function WorkspaceTabRow({
  tabs,
  active,
  onChange,
  templateName,
  templateDisabled,
  onTemplate,
}: {
  tabs: WorkspaceTab[];
  active: WorkspaceTab;
  onChange: (tab: WorkspaceTab) => void;
  templateName: string;
  templateDisabled: boolean;
  onTemplate: () => void;
}) {
  return (
    <div className="mt-6 flex items-center justify-between gap-3 border-b border-[#EDEDED]">
      <div role="tablist" aria-label="Recording" className="flex gap-1">
        {tabs.map((tab) => (
          <button
            key={tab}
            type="button"
            role="tab"
            aria-selected={tab === active}
            onClick={() => onChange(tab)}
            className={`-mb-px border-b-2 px-3 pb-2.5 pt-1 text-[14px] transition-colors ${
              tab === active
                ? 'border-[#111111] font-medium text-[#111111]'
                : 'border-transparent text-[#6B6B6B] hover:text-[#111111]'
            }`}
          >
            {TAB_LABELS[tab]}
          </button>
        ))}
      </div>
      {templateName && (
        <button
          type="button"
          disabled={templateDisabled}
          onClick={onTemplate}
          title="Regenerate with another template"
          className="mb-2 max-w-[220px] truncate rounded-full border border-[#E5E5E5] px-3 py-1 text-[12px] font-medium text-[#444444] hover:bg-[#F5F5F5] disabled:opacity-40"
        >
          {templateName}
        </button>
      )}
    </div>
  );
}
