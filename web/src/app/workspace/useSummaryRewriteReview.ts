// The review of a summary rewritten by the chat: "generating" while the rewrite is
// written, "reviewing" once it is complete (the rewritten text beside the current one),
// and back to "idle" when it is applied, cancelled, or failed.
import { useCallback, useState } from 'react';

export type RewriteReviewState = 'idle' | 'generating' | 'reviewing';
export type RewriteReviewView = 'before' | 'after';

export interface SummaryRewriteReview {
  state: RewriteReviewState;
  prompt: string;
  text: string;
  view: RewriteReviewView;
  setView: (view: RewriteReviewView) => void;
  started: (prompt: string) => void;
  completed: (prompt: string, text: string) => void;
  /** The rewrite failed, was stopped or broke off: nothing to review. */
  failed: () => void;
  cancel: () => void;
}

export function useSummaryRewriteReview(): SummaryRewriteReview {
  const [state, setState] = useState<RewriteReviewState>('idle');
  const [prompt, setPrompt] = useState('');
  const [text, setText] = useState('');
  const [view, setView] = useState<RewriteReviewView>('after');

  const started = useCallback((request: string) => {
    setPrompt(request);
    setText('');
    setState('generating');
  }, []);
  const completed = useCallback((request: string, rewritten: string) => {
    setPrompt(request);
    setText(rewritten);
    setView('after');
    setState('reviewing');
  }, []);
  const cancel = useCallback(() => {
    setState('idle');
    setPrompt('');
    setText('');
  }, []);

  return { state, prompt, text, view, setView, started, completed, failed: cancel, cancel };
}
