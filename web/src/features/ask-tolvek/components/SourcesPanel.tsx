// What an answer drew on: meetings, action items and web pages. Recordings open in the
// app; web pages open in the browser, and only when they are web addresses.
import { CheckSquare, FileAudio, X } from 'lucide-react';
import type { ReactNode } from 'react';
import { openExternalUrl } from '../../../lib/external-url';
import { sourceCount, sourcesLabel, type SourcesView } from '../model/sources';
import { isWebAddress } from '../../../lib/web-address';
import { SiteIcon } from './SiteIcon';

function shortDate(text: string): string {
  const time = Date.parse(text);
  return Number.isNaN(time)
    ? ''
    : new Date(time).toLocaleDateString(undefined, { month: 'short', day: 'numeric' });
}

function Section({
  title,
  query,
  children,
}: {
  title: string;
  query?: string;
  children: ReactNode;
}) {
  return (
    <section className="mb-5">
      <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-neutral-500">
        {title}
        {query ? <span className="normal-case tracking-normal"> for {query}</span> : null}
      </h3>
      <div className="space-y-1">{children}</div>
    </section>
  );
}

const rowClass = 'flex w-full gap-3 rounded-lg px-2 py-2 text-left hover:bg-neutral-100';

export function SourcesPanel({
  view,
  onClose,
  onOpenRecording,
}: {
  view: SourcesView;
  onClose: () => void;
  onOpenRecording: (recordingId: string) => void;
}) {
  const openRecording = (id: string) => {
    onClose();
    onOpenRecording(id);
  };
  return (
    <div className="flex h-full flex-col bg-white" aria-label="Sources" role="complementary">
      <header className="flex items-center justify-between border-b border-neutral-200 px-4 py-3">
        <h2 className="text-sm font-semibold">{sourcesLabel(sourceCount(view))}</h2>
        <button
          type="button"
          aria-label="Close sources"
          onClick={onClose}
          className="rounded p-1 hover:bg-neutral-100"
        >
          <X className="h-4 w-4" />
        </button>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto p-3">
        {view.recordings.length > 0 && (
          <Section title="Meetings" query={view.queries.meetings}>
            {view.recordings.map((recording) => (
              <button
                key={recording.recordingId}
                type="button"
                className={rowClass}
                onClick={() => openRecording(recording.recordingId)}
              >
                <FileAudio className="mt-0.5 h-4 w-4 shrink-0 text-violet-600" />
                <span className="min-w-0">
                  <span className="flex items-baseline gap-2">
                    <span className="truncate text-sm font-medium">
                      {recording.title || 'Untitled Recording'}
                    </span>
                    <span className="shrink-0 text-xs text-neutral-400">
                      {shortDate(recording.date)}
                    </span>
                  </span>
                  <span className="line-clamp-2 text-xs text-neutral-500">{recording.snippet}</span>
                </span>
              </button>
            ))}
          </Section>
        )}
        {view.actionItems.length > 0 && (
          <Section title="Action items" query={view.queries.actionItems}>
            {view.actionItems.map((item) => (
              <button
                key={item.id}
                type="button"
                className={rowClass}
                onClick={() => (item.recordingId ? openRecording(item.recordingId) : onClose())}
              >
                <CheckSquare className="mt-0.5 h-4 w-4 shrink-0 text-emerald-600" />
                <span className="min-w-0">
                  <span className="block truncate text-sm font-medium">{item.title}</span>
                  {item.recordingTitle && (
                    <span className="block truncate text-xs text-neutral-500">
                      {item.recordingTitle}
                    </span>
                  )}
                </span>
              </button>
            ))}
          </Section>
        )}
        {view.webSources.length > 0 && (
          <Section title="Web sources" query={Object.values(view.webQueries)[0]}>
            {view.webSources.map((source) =>
              isWebAddress(source.url) ? (
                <a
                  key={source.url}
                  href={source.url}
                  className={rowClass}
                  onClick={(event) => {
                    event.preventDefault();
                    onClose();
                    void openExternalUrl(source.url);
                  }}
                >
                  <SiteIcon host={source.host} className="mt-0.5 h-4 w-4 shrink-0" />
                  <span className="min-w-0">
                    <span className="block truncate text-sm font-medium">
                      {source.title || source.host}
                    </span>
                    <span className="block text-xs text-neutral-400">{source.host}</span>
                    {source.snippet && (
                      <span className="line-clamp-4 text-xs text-neutral-500">
                        {source.snippet}
                      </span>
                    )}
                  </span>
                </a>
              ) : null,
            )}
          </Section>
        )}
      </div>
    </div>
  );
}
