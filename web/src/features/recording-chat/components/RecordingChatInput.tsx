// The chat's input line: a text field that grows with its text, the summary-rewrite
// switch, and a send button that becomes a stop button while anything is being written.
import { ArrowUp, Square } from 'lucide-react';
import { forwardRef, useLayoutEffect, useRef, useImperativeHandle } from 'react';

export interface RecordingChatInputProps {
  value: string;
  onChange: (value: string) => void;
  onSend: () => void;
  onStop: () => void;
  canSend: boolean;
  busy: boolean;
  compact?: boolean;
  showRewriteToggle: boolean;
  rewriteOn: boolean;
  onRewriteChange: (on: boolean) => void;
  onFocus?: () => void;
}

const MIN_HEIGHT = 28;

export const RecordingChatInput = forwardRef<HTMLTextAreaElement, RecordingChatInputProps>(
  function RecordingChatInput(
    {
      value,
      onChange,
      onSend,
      onStop,
      canSend,
      busy,
      compact = false,
      showRewriteToggle,
      rewriteOn,
      onRewriteChange,
      onFocus,
    },
    ref,
  ) {
    const field = useRef<HTMLTextAreaElement>(null);
    useImperativeHandle(ref, () => field.current!, []);
    const maxHeight = compact ? 36 : 80;
    useLayoutEffect(() => {
      const element = field.current;
      if (!element) return;
      element.style.height = `${MIN_HEIGHT}px`;
      element.style.height = `${Math.min(Math.max(element.scrollHeight, MIN_HEIGHT), maxHeight)}px`;
    }, [value, maxHeight]);

    return (
      <div className="flex flex-col gap-2 rounded-2xl border border-[#E5E5E5] bg-white px-3 py-2 shadow-[0_4px_20px_rgba(0,0,0,0.06)]">
        <textarea
          ref={field}
          rows={1}
          value={value}
          placeholder="Give me key takeaways"
          aria-label="Message input"
          data-autofocus={compact ? undefined : ''}
          onFocus={onFocus}
          onChange={(event) => onChange(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return;
            event.preventDefault();
            if (canSend) onSend();
          }}
          className="w-full resize-none bg-transparent text-[14px] leading-[20px] text-[#111111] outline-none placeholder:text-[#A3A3A3]"
          style={{ height: MIN_HEIGHT, maxHeight }}
        />
        <div className="flex items-center justify-between">
          {showRewriteToggle ? (
            <button
              type="button"
              role="switch"
              aria-checked={rewriteOn}
              onClick={() => onRewriteChange(!rewriteOn)}
              className={`rounded-full border px-3 py-1 text-[12px] font-medium ${
                rewriteOn
                  ? 'border-violet-300 bg-violet-50 text-violet-700'
                  : 'border-[#E5E5E5] text-[#555555] hover:bg-[#F5F5F5]'
              }`}
            >
              Summary Rewrite
            </button>
          ) : (
            <span />
          )}
          {busy ? (
            <button
              type="button"
              aria-label="Stop generating response"
              title="Stop generating"
              onClick={onStop}
              className="inline-flex h-8 w-8 items-center justify-center rounded-full bg-[#111111] text-white"
            >
              <Square className="h-3 w-3" fill="currentColor" />
            </button>
          ) : (
            <button
              type="button"
              aria-label="Send message"
              disabled={!canSend}
              onClick={onSend}
              className="inline-flex h-8 w-8 items-center justify-center rounded-full bg-[#111111] text-white disabled:cursor-not-allowed disabled:opacity-30"
            >
              <ArrowUp className="h-4 w-4" />
            </button>
          )}
        </div>
      </div>
    );
  },
);
