// A summary's action items as a read-only "NEXT STEPS" list: groups with their steps, or
// one row per item; while none are there, why.
import { ListChecks, Loader2, Mail } from 'lucide-react';
import type { ActionItem } from '../../../lib/recordings/model/types';
import type { TaskType } from '../../../lib/action-items/types';
import { identityProvider } from '../../../lib/identity';
import { useDefaultProviders } from '../api/app-defaults';
import { ActionIcon } from './ActionIcon';
import { AnimatedEmptyState } from './AnimatedEmptyState';

export type NextStepsState = 'ready' | 'processing' | 'error' | 'empty';

const DUE_FORMAT = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  hour: 'numeric',
  minute: '2-digit',
});

function dueText(dueDate: string | undefined): string | undefined {
  if (!dueDate) return undefined;
  const time = Date.parse(dueDate);
  return Number.isNaN(time) ? undefined : DUE_FORMAT.format(time);
}

function StepRow({
  item,
  readOnly,
  onAddToCalendar,
  defaults,
}: {
  item: ActionItem;
  readOnly: boolean;
  onAddToCalendar?: (item: ActionItem) => void;
  defaults: ReturnType<typeof useDefaultProviders>;
}) {
  const due = dueText(item.dueDate);
  return (
    <li className="flex items-start gap-3 py-3">
      <input type="checkbox" disabled={readOnly} aria-label={item.title} className="mt-1" />
      <ActionIcon
        card={{ type: (item.actionType ?? 'create_reminder') as TaskType }}
        defaults={defaults}
        size={28}
      />
      <div className="flex min-w-0 flex-1 flex-col gap-1">
        <p className={`text-[14px] font-medium text-[#111111] ${item.preview ? 'truncate' : ''}`}>
          {item.title}
        </p>
        {item.preview && (
          <div className="flex items-start gap-2 rounded-lg bg-[#F6F7F9] p-2 text-[13px] text-[#475467]">
            <Mail aria-hidden className="mt-0.5 h-3.5 w-3.5 shrink-0" />
            <p className="line-clamp-2">{item.preview}</p>
          </div>
        )}
        {item.description && item.description !== item.preview && (
          <p className="text-[13px] text-[#667085]">{item.description}</p>
        )}
        {due && <p className="text-[12px] text-[#98A2B3]">{due}</p>}
        {onAddToCalendar && (
          <button
            type="button"
            onClick={() => onAddToCalendar(item)}
            className="self-start text-[13px] font-medium text-[#3538CD] hover:underline"
          >
            Add to Calendar
          </button>
        )}
      </div>
    </li>
  );
}

export function NextStepsList({
  items,
  onAddToCalendar,
  state,
  processing,
  readOnly = false,
  rowForSingleItems = true,
}: {
  items: ActionItem[];
  onAddToCalendar?: (item: ActionItem) => void;
  state: NextStepsState;
  processing: boolean;
  readOnly?: boolean;
  rowForSingleItems?: boolean;
}) {
  const defaults = useDefaultProviders(identityProvider().currentUser()?.uid ?? null);

  if (items.length === 0) {
    if (processing || state === 'processing')
      return (
        <div role="status" className="flex flex-col items-center gap-2 py-12 text-center">
          <Loader2 aria-hidden className="h-5 w-5 animate-spin text-[#667085]" />
          <p className="text-[16px] font-semibold text-[#111111]">Identifying action items</p>
          <p className="text-[14px] text-[#777777]">
            We're pulling out next steps, owners, and due dates from your recording.
          </p>
        </div>
      );
    if (state === 'error')
      return (
        <div className="flex flex-col items-center gap-1 py-12 text-center">
          <p className="text-[16px] font-semibold text-[#111111]">Action items unavailable</p>
          <p className="text-[14px] text-[#777777]">
            We couldn't finish extracting follow-ups from this conversation.
          </p>
        </div>
      );
    return (
      <AnimatedEmptyState
        title="No action items found"
        description="We'll list tasks and follow-ups here once the AI finishes processing."
      />
    );
  }

  const row = (item: ActionItem) => (
    <StepRow
      key={item.id}
      item={item}
      readOnly={readOnly}
      onAddToCalendar={onAddToCalendar}
      defaults={defaults}
    />
  );

  return (
    <section aria-label="NEXT STEPS" className="flex flex-col gap-4">
      <h2 className="flex items-center gap-2 text-[13px] font-semibold tracking-wide text-[#475467]">
        <ListChecks aria-hidden className="h-4 w-4" />
        NEXT STEPS
      </h2>
      {items.map((item) => {
        const children = item.children ?? [];
        if (children.length > 0)
          return (
            <div key={item.id} className="flex flex-col">
              <h3 className="text-[15px] font-semibold text-[#111111]">{item.title}</h3>
              {item.description && <p className="text-[13px] text-[#667085]">{item.description}</p>}
              <ul className="divide-y divide-[#EAECF0]">{children.map(row)}</ul>
            </div>
          );
        if (rowForSingleItems)
          return <ul key={item.id}>{row({ ...item, id: `${item.id}-self` })}</ul>;
        return (
          <div key={item.id}>
            <p className="text-[15px] font-semibold text-[#111111]">{item.title}</p>
            {item.description && <p className="text-[13px] text-[#667085]">{item.description}</p>}
          </div>
        );
      })}
    </section>
  );
}
