// The Summary tab: the editor for a summary that can be saved, read-only views for other
// shapes, and the processing, error and empty views. With speakers given, a click on a
// speaker's name in the text opens the speaker management.
import { useMemo, type MouseEvent } from 'react';
import type { SpeakerMap } from '../../../lib/recordings/model/speakers';
import { summaryText } from '../../../lib/recordings/model/summary';
import type { SpeakerEntry, SummaryBlock } from '../../../lib/recordings/model/types';
import { SummaryEditor } from '../editor/SummaryEditor';
import { DEFAULT_PLACEHOLDER } from '../editor/editor-extensions';
import { speakerAliases, speakerAt, type SpeakerAlias } from '../model/speaker-references';
import { hasSummaryContent, type TabState } from '../model/versions';
import { SummaryBlocksView } from './SummaryBlocksView';
import { SummaryMarkdown } from './SummaryMarkdown';
import {
  SummaryEmptyView,
  SummaryErrorView,
  SummaryProcessingView,
  type ProcessingFailure,
} from './SummaryStateViews';

export interface SummaryTabProps {
  content: unknown;
  blocks: SummaryBlock[];
  state: TabState;
  processing: boolean;
  selectedId: string | null;
  onSave?: (markdown: string) => void;
  saving?: boolean;
  saved?: boolean;
  /** The recording's speakers; with `onSpeaker`, their names in the text can be clicked. */
  speakers?: SpeakerMap | null;
  onSpeaker?: (speaker: SpeakerEntry) => void;
  onRegenerate?: () => void;
  /** While a rewrite or regeneration is shown over it, the summary takes no input. */
  locked?: boolean;
  /** What went wrong, for the error view. */
  failure?: ProcessingFailure | undefined;
}

/** The caret's offset in the text of the element it sits in. */
function caretInElement(): { text: string; offset: number } | undefined {
  const selection = window.getSelection();
  if (!selection || !selection.isCollapsed || !selection.anchorNode) return undefined;
  const node = selection.anchorNode;
  if (node.nodeType !== Node.TEXT_NODE || !node.parentElement) return undefined;
  const element = node.parentElement;
  const before = document.createRange();
  before.setStart(element, 0);
  before.setEnd(node, selection.anchorOffset);
  return { text: element.textContent ?? '', offset: before.toString().length };
}

/** An object summary without a text of its own: shown by its blocks. */
function isStructured(content: unknown): boolean {
  if (typeof content !== 'object' || content === null) return false;
  const { markdown, content: inner } = content as { markdown?: unknown; content?: unknown };
  return typeof markdown !== 'string' && typeof inner !== 'string';
}

export function SummaryTab({
  content,
  blocks,
  state,
  processing,
  selectedId,
  onSave,
  saving = false,
  saved = false,
  speakers,
  onSpeaker,
  onRegenerate,
  locked = false,
  failure,
}: SummaryTabProps) {
  const aliases = useMemo(
    () => (onSpeaker ? speakerAliases(speakers) : undefined),
    [speakers, onSpeaker],
  );
  const openSpeaker = onSpeaker && ((alias: SpeakerAlias) => onSpeaker(alias.speaker));
  const clickSpeaker = (event: MouseEvent) => {
    if (!aliases || !openSpeaker || event.button !== 0) return;
    const caret = caretInElement();
    const alias = caret && speakerAt(caret.text, caret.offset, aliases);
    if (alias) openSpeaker(alias);
  };

  const text = summaryText(content);
  let view;
  if (!hasSummaryContent(content)) {
    if (processing || state === 'processing') view = <SummaryProcessingView />;
    else if (state === 'error')
      view = <SummaryErrorView onRetry={onRegenerate} failure={failure} />;
    else view = <SummaryEmptyView />;
  } else if (state === 'error') {
    view = <SummaryErrorView onRetry={onRegenerate} failure={failure} />;
  } else if (text.trim() !== '' && selectedId && onSave) {
    view = (
      <SummaryEditor
        key={selectedId}
        content={text}
        onSave={onSave}
        placeholder={DEFAULT_PLACEHOLDER}
        saving={saving}
        saved={saved}
        editable={!locked}
      />
    );
  } else if (text.trim() !== '') {
    view = <SummaryMarkdown text={text} aliases={aliases} onSpeaker={openSpeaker} />;
  } else if (isStructured(content) && blocks.length > 0) {
    view = <SummaryBlocksView blocks={blocks} />;
  } else {
    view = <SummaryEmptyView />;
  }

  return (
    <div
      className={`summary-tab relative ${locked ? 'summary-locked pointer-events-none select-none' : ''}`}
      aria-busy={locked || undefined}
      onMouseUp={clickSpeaker}
    >
      {view}
    </div>
  );
}
