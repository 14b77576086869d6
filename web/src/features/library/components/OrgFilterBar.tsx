// The organisation view's filters: date range, recorder and labels, kept in the page
// address so a filtered list can be reloaded and shared.
import { Calendar, ChevronDown, Tag as TagIcon, User } from 'lucide-react';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import type { Tag } from '../../../lib/recordings/model/types';
import type { OrganizationMember as OrgMember } from '../../../lib/organization/organization';
import { listTags } from '../api/list-tags';
import type { OrgRecordingFilters } from '../model/org-filters';

type Dropdown = 'date' | 'recordedBy' | 'labels';

const trigger = (active: boolean) =>
  `flex h-8 items-center gap-1.5 rounded-lg border px-2.5 text-[13px] font-medium ${
    active
      ? 'border-[#111111] bg-[#111111] text-white'
      : 'border-[#E5E5E5] bg-white text-[#111111] hover:bg-[#F5F5F5]'
  }`;

function memberInitial(member: OrgMember): string {
  return (member.displayName || member.email || 'Unknown').charAt(0).toUpperCase();
}

function Panel({ children }: { children: ReactNode }) {
  return (
    <div className="absolute left-0 top-10 z-20 min-w-[240px] rounded-xl border border-[#E5E5E5] bg-white p-2 shadow-[0_8px_30px_rgba(0,0,0,0.12)]">
      {children}
    </div>
  );
}

function LabelsPanel({
  filters,
  onChange,
}: {
  filters: OrgRecordingFilters;
  onChange: (next: OrgRecordingFilters) => void;
}) {
  const [tags, setTags] = useState<Tag[] | null>(null);
  useEffect(() => {
    let live = true;
    listTags()
      .then((loaded) => live && setTags(loaded))
      .catch(() => live && setTags([]));
    return () => {
      live = false;
    };
  }, []);
  const mode = filters.tagMode ?? 'OR';
  const selected = filters.tagIds ?? [];
  const toggle = (id: string) => {
    const next = selected.includes(id)
      ? selected.filter((other) => other !== id)
      : [...selected, id];
    onChange({ ...filters, tagIds: next.length > 0 ? next : undefined });
  };
  return (
    <Panel>
      <div
        className="mb-2 flex items-center gap-2 px-1 text-[12px] text-[#666666]"
        role="radiogroup"
        aria-label="Tag mode"
      >
        Tag mode
        {(['OR', 'AND'] as const).map((value) => (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={mode === value}
            onClick={() => onChange({ ...filters, tagMode: value })}
            className={`rounded-md px-2 py-0.5 ${mode === value ? 'bg-[#111111] text-white' : 'bg-[#F5F5F5] text-[#111111]'}`}
          >
            {value === 'OR' ? 'Any' : 'All'}
          </button>
        ))}
      </div>
      {tags === null && <div className="px-2 py-2 text-[12px] text-[#8A8A8A]">Loading…</div>}
      {tags?.length === 0 && (
        <div className="px-2 py-2 text-[12px] text-[#8A8A8A]">No tags yet</div>
      )}
      {tags?.map((tag) => (
        <label
          key={tag.id}
          className="flex cursor-pointer items-center gap-2 rounded-lg px-2 py-1.5 text-[13px] hover:bg-[#F5F5F5]"
        >
          <input
            type="checkbox"
            checked={selected.includes(tag.id)}
            onChange={() => toggle(tag.id)}
          />
          <span
            className="h-2.5 w-2.5 rounded-full"
            style={{ background: tag.color ?? '#C4C4C4' }}
          />
          {tag.name}
        </label>
      ))}
    </Panel>
  );
}

export function OrgFilterBar({
  totalCount,
  filters,
  members,
  onChange,
}: {
  totalCount: number;
  filters: OrgRecordingFilters;
  members: OrgMember[];
  onChange: (next: OrgRecordingFilters) => void;
}) {
  const [open, setOpen] = useState<Dropdown | null>(null);
  const bar = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!bar.current?.contains(event.target as Node)) setOpen(null);
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [open]);
  const flip = (which: Dropdown) => setOpen((current) => (current === which ? null : which));
  const dateField = (key: 'startDate' | 'endDate', label: string) => (
    <label className="flex flex-col gap-1 text-[12px] text-[#666666]">
      {label}
      <input
        type="date"
        aria-label={label}
        value={filters[key] ?? ''}
        onChange={(event) => onChange({ ...filters, [key]: event.target.value || undefined })}
        className="rounded-md border border-[#E5E5E5] px-2 py-1 text-[13px] text-[#111111]"
      />
    </label>
  );

  return (
    <div ref={bar} className="mb-4 flex items-center gap-2" data-testid="org-filter-bar">
      <span className="mr-1 text-[13px] font-semibold text-[#111111]">Filters ({totalCount})</span>
      <div className="relative">
        <button
          type="button"
          className={trigger(Boolean(filters.startDate || filters.endDate))}
          onClick={() => flip('date')}
        >
          <Calendar aria-hidden className="h-4 w-4" />
          Date
          <ChevronDown aria-hidden className="h-3.5 w-3.5" />
        </button>
        {open === 'date' && (
          <Panel>
            <div className="flex gap-2">
              {dateField('startDate', 'Start date')}
              {dateField('endDate', 'End date')}
            </div>
          </Panel>
        )}
      </div>
      <div className="relative">
        <button
          type="button"
          className={trigger(Boolean(filters.recordedBy))}
          onClick={() => flip('recordedBy')}
        >
          <User aria-hidden className="h-4 w-4" />
          Recorded By
          <ChevronDown aria-hidden className="h-3.5 w-3.5" />
        </button>
        {open === 'recordedBy' && (
          <Panel>
            <button
              type="button"
              onClick={() => onChange({ ...filters, recordedBy: undefined })}
              className="w-full rounded-lg px-2 py-1.5 text-left text-[13px] hover:bg-[#F5F5F5]"
            >
              Any
            </button>
            {members.length === 0 && (
              <div className="px-2 py-2 text-[12px] text-[#8A8A8A]">No members found</div>
            )}
            {members.map((member) => (
              <button
                key={member.userId}
                type="button"
                aria-pressed={member.userId === filters.recordedBy}
                onClick={() => onChange({ ...filters, recordedBy: member.userId })}
                className={`flex w-full items-center gap-2 rounded-lg px-2 py-1.5 text-left hover:bg-[#F5F5F5] ${
                  member.userId === filters.recordedBy ? 'bg-[#F0F0F0]' : ''
                }`}
              >
                {member.profileImageUrl ? (
                  <img src={member.profileImageUrl} alt="" className="h-6 w-6 rounded-full" />
                ) : (
                  <span className="flex h-6 w-6 items-center justify-center rounded-full bg-[#EDEDED] text-[11px] font-semibold">
                    {memberInitial(member)}
                  </span>
                )}
                <span className="flex flex-col">
                  <span className="text-[13px] text-[#111111]">
                    {member.displayName || member.email}
                  </span>
                  {member.displayName && member.email && (
                    <span className="text-[11px] text-[#8A8A8A]">{member.email}</span>
                  )}
                </span>
              </button>
            ))}
          </Panel>
        )}
      </div>
      <div className="relative">
        <button
          type="button"
          className={trigger((filters.tagIds?.length ?? 0) > 0)}
          onClick={() => flip('labels')}
        >
          <TagIcon aria-hidden className="h-4 w-4" />
          Labels
          <ChevronDown aria-hidden className="h-3.5 w-3.5" />
        </button>
        {open === 'labels' && <LabelsPanel filters={filters} onChange={onChange} />}
      </div>
    </div>
  );
}
