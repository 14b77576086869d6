// One message: a question as typed, or an answer with its Markdown, actions and sources.
import { Copy, ThumbsDown, ThumbsUp, UserRoundCheck } from 'lucide-react';
import { lazy, memo, Suspense, useMemo } from 'react';
import { copyText } from '../../../lib/clipboard';
import { hasServiceId, type AskMessage, type MessageFeedback } from '../../../lib/chat/types';
import { toastError, toastSuccess } from '../../../lib/toast';
import { sendMessageFeedback } from '../api/message-feedback';
import { sourceCount, sourcesOf, type SourcesView } from '../model/sources';
import { SourcesButton } from './SourcesButton';
import { ThinkingIndicator } from './ThinkingIndicator';
import { hasToolData, ToolDebug } from './ToolDebug';

// The Markdown, math and code renderers are large; they load with the first answer shown,
// not with the app. Until then the answer shows as plain text.
const AnswerMarkdown = lazy(() =>
  import('./AnswerMarkdown').then((module) => ({ default: module.AnswerMarkdown })),
);

export interface MessageBubbleProps {
  message: AskMessage;
  listKey: string;
  toolDebug: boolean;
  sourcesShownFor: string | null;
  onToggleSources: (view: SourcesView) => void;
  onFeedback: (messageId: string, feedback: MessageFeedback) => void;
  onOpenUserProfile: () => void;
  /** Asks a failed answer's question again. */
  onRetry: (answerId: string) => void;
}

async function copyMessage(message: AskMessage, toast: string) {
  try {
    await copyText(message.content);
    toastSuccess(toast);
  } catch (cause) {
    console.error('Failed to copy message', cause);
    toastError('Unable to copy message');
    return;
  }
  // Copies are counted quietly; a failure here is nobody's concern.
  if (hasServiceId(message)) void sendMessageFeedback(message.id, 'copy').catch(() => {});
}

function UserProfileUpdatedIcon() {
  return <UserRoundCheck className="h-3.5 w-3.5" aria-hidden />;
}

const iconButton =
  'inline-flex h-7 w-7 items-center justify-center rounded-md text-neutral-500 hover:bg-neutral-100 hover:text-neutral-800 disabled:cursor-not-allowed disabled:opacity-40';

function Question({ message }: { message: AskMessage }) {
  return (
    <div className="group flex flex-col items-end gap-1">
      <div className="max-w-[85%] whitespace-pre-wrap break-words rounded-2xl bg-neutral-100 px-4 py-2.5 text-[15px] text-neutral-900">
        {message.content}
      </div>
      <button
        type="button"
        aria-label="Copy message"
        className={`${iconButton} opacity-0 group-hover:opacity-100 focus:opacity-100`}
        onClick={() => void copyMessage(message, 'Message copied')}
      >
        <Copy className="h-3.5 w-3.5" />
      </button>
    </div>
  );
}

function Answer({
  message,
  listKey,
  toolDebug,
  sourcesShownFor,
  onToggleSources,
  onFeedback,
  onOpenUserProfile,
  onRetry,
}: MessageBubbleProps) {
  const invocations = useMemo(() => message.toolResults?.invocations ?? [], [message.toolResults]);
  const sources = useMemo(() => sourcesOf(message, listKey), [message, listKey]);
  const profileUpdated = invocations.some(
    (i) => i.toolName === 'update_user_profile' && i.status === 'completed',
  );
  const named = hasServiceId(message);
  const rate = (value: Exclude<MessageFeedback, null>) =>
    onFeedback(message.id, message.feedback === value ? null : value);

  return (
    <div className="flex flex-col gap-2">
      {profileUpdated && (
        <button
          type="button"
          aria-label="Open user profile settings"
          onClick={onOpenUserProfile}
          className="inline-flex w-fit items-center gap-1.5 rounded-full bg-violet-50 px-2.5 py-1 text-xs font-medium text-violet-700 hover:bg-violet-100"
        >
          <UserProfileUpdatedIcon />
          User profile updated
        </button>
      )}
      {message.content === '' && message.isStreaming ? (
        <ThinkingIndicator invocations={invocations} />
      ) : (
        <Suspense
          fallback={
            <div className="whitespace-pre-wrap text-[15px] leading-relaxed">{message.content}</div>
          }
        >
          <AnswerMarkdown content={message.content} />
        </Suspense>
      )}
      {message.error && (
        <div
          role="alert"
          className="rounded-lg border border-red-200 bg-red-50 px-3 py-2 text-sm text-red-700"
        >
          {message.error}
          {message.retryable && !message.isStreaming && (
            <button
              type="button"
              className="ml-2 font-medium text-red-800 underline"
              onClick={() => onRetry(message.id)}
            >
              Retry
            </button>
          )}
        </div>
      )}
      {!message.isStreaming && message.content !== '' && (
        <div className="flex flex-wrap items-center gap-1">
          <button
            type="button"
            aria-label="Copy response"
            className={iconButton}
            onClick={() => void copyMessage(message, 'Copied to clipboard')}
          >
            <Copy className="h-3.5 w-3.5" />
          </button>
          <button
            type="button"
            aria-label="Thumbs up"
            aria-pressed={message.feedback === 'thumbs_up'}
            disabled={!named}
            className={`${iconButton} ${message.feedback === 'thumbs_up' ? 'text-neutral-900' : ''}`}
            onClick={() => rate('thumbs_up')}
          >
            <ThumbsUp
              className="h-3.5 w-3.5"
              fill={message.feedback === 'thumbs_up' ? 'currentColor' : 'none'}
            />
          </button>
          <button
            type="button"
            aria-label="Thumbs down"
            aria-pressed={message.feedback === 'thumbs_down'}
            disabled={!named}
            className={`${iconButton} ${message.feedback === 'thumbs_down' ? 'text-neutral-900' : ''}`}
            onClick={() => rate('thumbs_down')}
          >
            <ThumbsDown
              className="h-3.5 w-3.5"
              fill={message.feedback === 'thumbs_down' ? 'currentColor' : 'none'}
            />
          </button>
          {sourceCount(sources) > 0 && (
            <span className="ml-1">
              <SourcesButton
                view={sources}
                active={sourcesShownFor === listKey}
                onToggle={() => onToggleSources(sources)}
              />
            </span>
          )}
        </div>
      )}
      {toolDebug && hasToolData(message) && <ToolDebug message={message} />}
    </div>
  );
}

export const MessageBubble = memo(function MessageBubble(props: MessageBubbleProps) {
  return props.message.role === 'user' ? (
    <Question message={props.message} />
  ) : (
    <Answer {...props} />
  );
});
