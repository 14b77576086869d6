// One message of a recording's chat: a question as typed, or an answer with its Markdown,
// its error (with Retry, which asks its question again) and a row of actions once it is
// written.
import { Check, Copy, RotateCcw, ThumbsDown, ThumbsUp } from 'lucide-react';
import { lazy, memo, Suspense, useEffect, useState } from 'react';
import { copyText } from '../../../lib/clipboard';
import { toastError } from '../../../lib/toast';
import type { RecordingChatMessage } from '../model/types';
import { TypingIndicator } from './TypingIndicator';

// The Markdown and math renderers load with the first answer shown, not with the app.
const RecordingChatMarkdown = lazy(() =>
  import('./RecordingChatMarkdown').then((module) => ({ default: module.RecordingChatMarkdown })),
);

const COPIED_MS = 1500;
const iconButton =
  'inline-flex h-7 w-7 items-center justify-center rounded-md text-neutral-500 hover:bg-neutral-100 hover:text-neutral-800 disabled:opacity-40';

type Rating = 'good' | 'bad' | null;

function AnswerActions({ content, onRegenerate }: { content: string; onRegenerate?: () => void }) {
  const [copied, setCopied] = useState(false);
  const [rating, setRating] = useState<Rating>(null);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);
  const copy = async () => {
    try {
      await copyText(content);
      setCopied(true);
    } catch (cause) {
      console.error('Failed to copy message', cause);
      toastError('Unable to copy message');
    }
  };
  const rate = (value: Exclude<Rating, null>) => setRating((now) => (now === value ? null : value));
  return (
    <div className="flex items-center gap-1">
      <button
        type="button"
        aria-label="Copy"
        title={copied ? 'Copied!' : 'Copy'}
        className={iconButton}
        onClick={() => void copy()}
      >
        {copied ? <Check className="h-3.5 w-3.5" /> : <Copy className="h-3.5 w-3.5" />}
      </button>
      <button
        type="button"
        aria-label="Regenerate"
        title="Regenerate"
        className={iconButton}
        disabled={!onRegenerate}
        onClick={onRegenerate}
      >
        <RotateCcw className="h-3.5 w-3.5" />
      </button>
      <button
        type="button"
        aria-label="Good response"
        title="Good response"
        aria-pressed={rating === 'good'}
        className={iconButton}
        onClick={() => rate('good')}
      >
        <ThumbsUp className="h-3.5 w-3.5" fill={rating === 'good' ? 'currentColor' : 'none'} />
      </button>
      <button
        type="button"
        aria-label="Bad response"
        title="Bad response"
        aria-pressed={rating === 'bad'}
        className={iconButton}
        onClick={() => rate('bad')}
      >
        <ThumbsDown className="h-3.5 w-3.5" fill={rating === 'bad' ? 'currentColor' : 'none'} />
      </button>
    </div>
  );
}

export const RecordingMessageBubble = memo(function RecordingMessageBubble({
  message,
  onRegenerate,
}: {
  message: RecordingChatMessage;
  /** Asks the question of this answer again; absent while nothing can be sent. */
  onRegenerate?: () => void;
}) {
  if (message.role === 'user')
    return (
      <div className="flex justify-end" data-role="user">
        <div className="max-w-[85%] whitespace-pre-wrap break-words rounded-2xl bg-neutral-100 px-4 py-2.5 text-[14px] text-neutral-900">
          {message.content}
        </div>
      </div>
    );
  return (
    <div className="flex flex-col gap-2" data-role="assistant">
      {message.isStreaming && message.content === '' ? (
        <TypingIndicator />
      ) : message.error && message.content === '' ? null : (
        <Suspense
          fallback={
            <div className="whitespace-pre-wrap text-[14px]">{message.content || '...'}</div>
          }
        >
          <RecordingChatMarkdown content={message.content} />
        </Suspense>
      )}
      {message.error && (
        <div
          role="alert"
          className="rounded-lg border border-red-200 bg-red-50 px-3 py-2 text-[13px] text-red-700"
        >
          {message.error}
          {onRegenerate && !message.isStreaming && (
            <button
              type="button"
              className="ml-2 font-medium text-red-800 underline"
              onClick={onRegenerate}
            >
              Retry
            </button>
          )}
        </div>
      )}
      {!message.isStreaming && message.content !== '' && (
        <AnswerActions content={message.content} onRegenerate={onRegenerate} />
      )}
    </div>
  );
});
