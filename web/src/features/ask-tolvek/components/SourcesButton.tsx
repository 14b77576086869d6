// The row of round badges and the count under an answer that opens its sources.
import { CheckSquare, FileAudio } from 'lucide-react';
import { sourceCount, sourcesLabel, type SourcesView } from '../model/sources';
import { SiteIcon } from './SiteIcon';

export function SourcesButton({
  view,
  active,
  onToggle,
}: {
  view: SourcesView;
  active: boolean;
  onToggle: () => void;
}) {
  const count = sourceCount(view);
  const badges = [
    ...(view.recordings.length > 0
      ? [<FileAudio key="rec" className="h-3 w-3 text-violet-600" />]
      : []),
    ...(view.actionItems.length > 0
      ? [<CheckSquare key="act" className="h-3 w-3 text-emerald-600" />]
      : []),
    ...view.webSources
      .slice(0, 3)
      .map((source) => <SiteIcon key={source.url} host={source.host} className="h-3.5 w-3.5" />),
  ].slice(0, 3);
  return (
    <button
      type="button"
      aria-pressed={active}
      onClick={onToggle}
      className={`inline-flex items-center gap-2 rounded-full border px-2.5 py-1 text-xs ${
        active ? 'border-neutral-400 bg-neutral-100' : 'border-neutral-200 hover:bg-neutral-50'
      }`}
    >
      <span className="flex -space-x-1">
        {badges.map((badge, index) => (
          <span
            key={index}
            className="flex h-5 w-5 items-center justify-center rounded-full border border-white bg-neutral-100"
          >
            {badge}
          </span>
        ))}
      </span>
      {sourcesLabel(count)}
    </button>
  );
}
