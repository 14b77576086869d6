// The chat about one recording, whole or as a floating input line. In summary-rewrite
// mode a question rewrites the summary instead of being answered in the chat.
import { Loader2 } from 'lucide-react';
import { useContext, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { AuthContext } from '../../../lib/auth/useAuth';
import { useRecordingChat, type RecordingChatState } from '../hooks/useRecordingChat';
import { useSummaryRewrite } from '../hooks/useSummaryRewrite';
import { rewriteQuestion } from '../model/summary-rewrite';
import { RecordingChatInput } from './RecordingChatInput';
import { RecordingMessageBubble } from './RecordingMessageBubble';

export interface RecordingAskTolvekTabProps {
  recordingId: string | undefined;
  shareToken?: string;
  isRecordingProcessing?: boolean;
  isTranscriptionUnavailable?: boolean;
  inputOnly?: boolean;
  isSummaryRewrite?: boolean;
  onSummaryRewriteChange?: (on: boolean) => void;
  showSummaryRewriteToggle?: boolean;
  prefillMessage?: string;
  onPrefillConsumed?: () => void;
  autoSendPrefill?: boolean;
  onRewriteGenerating?: (request: string) => void;
  onRewriteComplete?: (request: string, text: string) => void;
  /** A rewrite that failed, was stopped or broke off: there is nothing to review. */
  onRewriteFailed?: (request: string) => void;
  onExpandRequest?: (text?: string) => void;
  onSendAndExpand?: (text: string) => void;
  /** The current summary, sent along with a rewrite request. */
  rewriteContext?: string;
  /** A chat owned by a parent, so that several placements show one conversation. */
  chatState?: RecordingChatState;
}

const NEAR_END_PX = 100;

function firstName(displayName: string | null | undefined): string | undefined {
  const first = displayName?.trim().split(/\s+/)[0];
  return first || undefined;
}

export function RecordingAskTolvekTab(props: RecordingAskTolvekTabProps) {
  const own = useRecordingChat({
    recordingId: props.recordingId,
    shareToken: props.shareToken,
    skip: Boolean(props.chatState),
  });
  if (!props.recordingId) return null;
  return <ChatPanel {...props} chat={props.chatState ?? own} />;
}

function ChatPanel({
  recordingId,
  isRecordingProcessing = false,
  isTranscriptionUnavailable = false,
  inputOnly = false,
  isSummaryRewrite,
  onSummaryRewriteChange,
  showSummaryRewriteToggle = true,
  prefillMessage,
  onPrefillConsumed,
  autoSendPrefill = false,
  onRewriteGenerating,
  onRewriteComplete,
  onRewriteFailed,
  onExpandRequest,
  onSendAndExpand,
  rewriteContext,
  chat,
}: RecordingAskTolvekTabProps & { chat: RecordingChatState }) {
  const user = useContext(AuthContext)?.user;
  const [ownRewriteMode, setOwnRewriteMode] = useState(false);
  const rewriteMode = isSummaryRewrite ?? ownRewriteMode;
  const setRewriteMode = onSummaryRewriteChange ?? setOwnRewriteMode;
  const rewrite = useSummaryRewrite(recordingId);
  const input = useRef<HTMLTextAreaElement>(null);
  const scroller = useRef<HTMLDivElement>(null);

  const busy = chat.isStreaming || rewrite.running;
  const blocked =
    chat.isLoadingSession ||
    chat.isLoadingMessages ||
    isRecordingProcessing ||
    isTranscriptionUnavailable;
  const canSend = !blocked && !busy && chat.inputValue.trim() !== '';

  const send = (argument?: string) => {
    const text = (argument ?? chat.inputValue).trim();
    if (text === '' || busy) return;
    if (rewriteMode && recordingId) {
      if (argument === undefined) chat.setInputValue('');
      onRewriteGenerating?.(text);
      void rewrite.start(text, rewriteQuestion(text, rewriteContext), {
        onComplete: (request, rewritten) => onRewriteComplete?.(request, rewritten),
        onFailed: (request) => onRewriteFailed?.(request),
      });
      return;
    }
    if (inputOnly && onSendAndExpand) {
      if (argument === undefined) chat.setInputValue('');
      onSendAndExpand(text);
      return;
    }
    void chat.sendMessage(text);
  };
  const stop = () => (rewrite.running ? rewrite.stop() : chat.abortStreaming());

  // A question handed over by the workspace: sent at once, or put into the field.
  const sendRef = useRef(send);
  useLayoutEffect(() => {
    sendRef.current = send;
  });
  useEffect(() => {
    if (!prefillMessage) return;
    onPrefillConsumed?.();
    if (autoSendPrefill) {
      sendRef.current(prefillMessage);
      return;
    }
    chat.setInputValue(prefillMessage);
    const frame = requestAnimationFrame(() => input.current?.focus());
    return () => cancelAnimationFrame(frame);
    // Only a new prefill counts; the callbacks change with every render of the parent.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [prefillMessage]);

  const streamingNow = chat.messages.some((message) => message.isStreaming);
  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const nearEnd = element.scrollHeight - element.scrollTop - element.clientHeight <= NEAR_END_PX;
    if (nearEnd || streamingNow)
      element.scrollTo?.({ top: element.scrollHeight, behavior: 'smooth' });
  }, [chat.messages, streamingNow]);

  const inputLine = (
    <RecordingChatInput
      ref={input}
      value={chat.inputValue}
      onChange={chat.setInputValue}
      onSend={() => send()}
      onStop={stop}
      canSend={canSend}
      busy={busy}
      compact={inputOnly}
      showRewriteToggle={showSummaryRewriteToggle}
      rewriteOn={rewriteMode}
      onRewriteChange={setRewriteMode}
      onFocus={
        inputOnly && !rewriteMode && onExpandRequest
          ? () => onExpandRequest(chat.inputValue.trim() || undefined)
          : undefined
      }
    />
  );

  if (inputOnly)
    return (
      <div className="h-[94px]" data-chat-placement="input">
        {inputLine}
      </div>
    );

  const lastQuestionBefore = (index: number) =>
    [...chat.messages.slice(0, index)].reverse().find((message) => message.role === 'user');

  let body;
  if (chat.isLoadingSession || chat.isLoadingMessages) {
    body = (
      <div className="flex flex-1 items-center justify-center gap-2 text-[14px] text-[#777777]">
        <Loader2 aria-hidden className="h-4 w-4 animate-spin" />
        Loading chat…
      </div>
    );
  } else if (chat.messages.length === 0) {
    const name = firstName(user?.displayName);
    body = isTranscriptionUnavailable ? (
      <p className="m-auto text-center text-[14px] text-[#777777]">
        Generate a transcript to ask questions about this recording
      </p>
    ) : isRecordingProcessing ? (
      <p className="m-auto text-center text-[14px] text-[#777777]">
        Ask Tolvek will be available once processing completes
      </p>
    ) : (
      <div className="m-auto flex flex-col items-center gap-3 text-center">
        <p className="text-[15px] text-[#777777]">
          {name ? `Hello there, ${name}` : 'Hello there'}
        </p>
        <h3 className="text-[22px] font-semibold text-[#111111]">What needs remembering?</h3>
        <div className="flex flex-wrap justify-center gap-2">
          {chat.suggestions.slice(0, 2).map((question) => (
            <button
              key={question}
              type="button"
              disabled={blocked || busy}
              onClick={() => void chat.sendMessage(question)}
              className="rounded-full border border-[#E5E5E5] px-3 py-1.5 text-[13px] text-[#333333] hover:bg-[#F5F5F5] disabled:opacity-40"
            >
              {question}
            </button>
          ))}
        </div>
      </div>
    );
  } else {
    body = (
      <div className="flex flex-col gap-5">
        {chat.messages.map((message, index) => {
          const question = message.role === 'assistant' ? lastQuestionBefore(index) : undefined;
          return (
            <RecordingMessageBubble
              key={message.id}
              message={message}
              onRegenerate={
                question && !blocked && !busy
                  ? () => void chat.sendMessage(question.content)
                  : undefined
              }
            />
          );
        })}
      </div>
    );
  }

  return (
    <div className="flex h-full min-h-0 flex-col gap-3" data-chat-placement="panel">
      {chat.error && (
        <div
          role="alert"
          className="flex items-center justify-between gap-3 rounded-lg border border-red-200 bg-red-50 px-3 py-2 text-[13px] text-red-700"
        >
          <span>{chat.error}</span>
          <button
            type="button"
            aria-label="Retry loading chat"
            onClick={chat.retry}
            className="font-medium underline underline-offset-2"
          >
            Retry
          </button>
        </div>
      )}
      <div
        ref={scroller}
        aria-label="Chat messages"
        aria-live="polite"
        className="flex min-h-0 flex-1 flex-col overflow-y-auto px-1"
      >
        {body}
      </div>
      {inputLine}
    </div>
  );
}
