// One segment's text, editable in place: Enter splits at the caret instead of breaking the
// line, Escape puts the text back, and pasting brings plain text only.
import { useRef, type KeyboardEvent } from 'react';
import { SEGMENT_TEXT_ATTRIBUTE, caretOffsetIn } from '../hooks/usePassageSelection';

export interface SegmentTextProps {
  index: number;
  text: string;
  editable: boolean;
  onFocus: () => void;
  onBlur: (text: string) => void;
  onEscape: () => void;
  onEnter: (text: string, caret: number) => void;
  onSplitShortcut: () => void;
}

export function SegmentText({
  index,
  text,
  editable,
  onFocus,
  onBlur,
  onEscape,
  onEnter,
  onSplitShortcut,
}: SegmentTextProps) {
  const field = useRef<HTMLDivElement>(null);
  if (!editable) {
    return (
      <p
        {...{ [SEGMENT_TEXT_ATTRIBUTE]: index }}
        className="whitespace-pre-wrap text-[15px] leading-6 text-[#1C1C1E]"
      >
        {text}
      </p>
    );
  }
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const element = field.current;
    if (!element) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      onEscape();
      element.textContent = text;
      element.blur();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const caret = caretOffsetIn(element);
      if (caret !== null) onEnter(element.textContent ?? '', caret);
    } else if (
      (event.metaKey || event.ctrlKey) &&
      event.shiftKey &&
      event.key.toLowerCase() === 's'
    ) {
      event.preventDefault();
      onSplitShortcut();
    }
  };
  return (
    <div
      ref={field}
      role="textbox"
      aria-label={`Segment ${index + 1} text`}
      contentEditable
      suppressContentEditableWarning
      {...{ [SEGMENT_TEXT_ATTRIBUTE]: index }}
      onFocus={onFocus}
      onBlur={(event) => {
        const edited = event.currentTarget.textContent ?? '';
        onBlur(edited);
        // A text left blank is refused: the field shows the segment's text again.
        if (edited.trim() === '') event.currentTarget.textContent = text;
      }}
      onKeyDown={onKeyDown}
      onPaste={(event) => {
        event.preventDefault();
        const plain = event.clipboardData.getData('text/plain');
        document.execCommand('insertText', false, plain);
      }}
      className="whitespace-pre-wrap rounded-md px-1 -mx-1 text-[15px] leading-6 text-[#1C1C1E] outline-none focus:bg-[#F2F2F7]"
    >
      {text}
    </div>
  );
}
