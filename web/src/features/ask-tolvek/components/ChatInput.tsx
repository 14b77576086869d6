// The question field: grows with its text up to 150 px; Enter sends, Shift+Enter breaks
// the line; while an answer streams the send button stops it.
import { ArrowUp, Square } from 'lucide-react';
import { useEffect, useRef } from 'react';

const MAX_HEIGHT = 150;
const RESIZE_AFTER_MS = 80;

export interface ChatInputProps {
  value: string;
  onChange: (value: string) => void;
  onSend: (text: string) => void;
  onStop: () => void;
  isStreaming: boolean;
  disabled?: boolean;
  showFooter?: boolean;
}

export function ChatInput({
  value,
  onChange,
  onSend,
  onStop,
  isStreaming,
  disabled = false,
  showFooter = true,
}: ChatInputProps) {
  const field = useRef<HTMLTextAreaElement>(null);
  useEffect(() => {
    const timer = setTimeout(() => {
      const element = field.current;
      if (!element) return;
      element.style.height = 'auto';
      element.style.height = `${Math.min(element.scrollHeight, MAX_HEIGHT)}px`;
    }, RESIZE_AFTER_MS);
    return () => clearTimeout(timer);
  }, [value]);

  const canSend = !disabled && value.trim() !== '';
  const send = () => {
    if (canSend && !isStreaming) onSend(value);
  };

  return (
    <div className="w-full">
      <div className="flex items-end gap-2 rounded-2xl border border-neutral-200 bg-white px-3 py-2 shadow-sm focus-within:border-neutral-400">
        <textarea
          ref={field}
          rows={1}
          value={value}
          disabled={disabled}
          aria-label="Message Tolvek"
          placeholder="Ask Tolvek anything..."
          onChange={(event) => onChange(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
              event.preventDefault();
              send();
            }
          }}
          className="max-h-[150px] min-h-[24px] flex-1 resize-none bg-transparent py-1.5 text-[15px] outline-none placeholder:text-neutral-400 disabled:cursor-not-allowed"
        />
        {isStreaming ? (
          <button
            type="button"
            aria-label="Stop generating"
            onClick={onStop}
            className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-neutral-900 text-white hover:bg-neutral-700"
          >
            <Square className="h-3.5 w-3.5" fill="currentColor" />
          </button>
        ) : (
          <button
            type="button"
            aria-label="Send message"
            disabled={!canSend}
            onClick={send}
            className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-neutral-900 text-white hover:bg-neutral-700 disabled:cursor-not-allowed disabled:bg-neutral-300"
          >
            <ArrowUp className="h-4 w-4" />
          </button>
        )}
      </div>
      {showFooter && (
        <p className="mt-2 text-center text-xs text-neutral-400">Tolvek can make mistakes</p>
      )}
    </div>
  );
}
