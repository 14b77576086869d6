// When the summary area refuses input: while the chat writes a rewrite, while a rewrite's
// "before" view is reviewed, and while the service works on a summary that is shown
// (a regeneration just asked for, or a version still processing).
import type { ContentState } from './tab-states';

export function isSummaryLocked({
  justStarted,
  hasContent,
  summaryState,
  rewriteState,
  rewriteView,
}: {
  justStarted: boolean;
  hasContent: boolean;
  summaryState: ContentState;
  rewriteState: 'idle' | 'generating' | 'reviewing';
  rewriteView: 'before' | 'after';
}): boolean {
  return (
    ((justStarted || summaryState === 'processing') && hasContent) ||
    rewriteState === 'generating' ||
    (rewriteState === 'reviewing' && rewriteView === 'before')
  );
}
