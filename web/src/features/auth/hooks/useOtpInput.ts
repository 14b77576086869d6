// Six one-digit fields that behave as one code: typing moves on, autofill and paste
// spread their digits, Backspace steps back, and a full code is handed on at once.
import { useCallback, useRef, useState, type ClipboardEvent, type KeyboardEvent } from 'react';
import { readText } from '../../../platform/desktop/clipboard';
import { isDesktop } from '../../../platform/host';
import { OTP_LENGTH } from './useEmailCodeSignIn';

const empty = () => Array<string>(OTP_LENGTH).fill('');

function digitsOf(text: string): string {
  return text.replace(/\D/g, '');
}

/** The fields after `digits` are typed into field `index`, and the field to focus next. */
export function typeDigits(
  otp: readonly string[],
  index: number,
  digits: string,
): { otp: string[]; focus: number } {
  const next = [...otp];
  const written = digits.slice(0, OTP_LENGTH - index);
  for (let i = 0; i < written.length; i++) next[index + i] = written[i]!;
  return { otp: next, focus: Math.min(index + written.length, OTP_LENGTH - 1) };
}

/** The fields after pasting `text`: its first six digits from the first field on, the rest emptied. */
export function pasteDigits(text: string): { otp: string[]; focus: number } | null {
  const digits = digitsOf(text).slice(0, OTP_LENGTH);
  if (digits.length === 0) return null;
  const otp = empty();
  for (let i = 0; i < digits.length; i++) otp[i] = digits[i]!;
  return { otp, focus: digits.length - 1 };
}

async function readClipboard(): Promise<string> {
  try {
    return await navigator.clipboard.readText();
  } catch (cause) {
    if (!isDesktop()) throw cause;
    return readText();
  }
}

/**
 * `onComplete` gets the code when the sixth digit arrives by typing or pasting, or on Enter,
 * with `clear` to call when that code turns out wrong.
 */
export function useOtpInput(onComplete: (code: string, clear: () => void) => void) {
  const [otp, setOtp] = useState<string[]>(empty);
  const inputs = useRef<(HTMLInputElement | null)[]>([]);

  const focus = useCallback((index: number) => {
    const input = inputs.current[index];
    input?.focus();
    input?.select();
  }, []);

  /** Empties the fields and focuses the first (after a failed automatic verification). */
  const clear = useCallback(() => {
    setOtp(empty());
    focus(0);
  }, [focus]);

  const update = useCallback(
    (next: string[], focusIndex: number | null) => {
      setOtp(next);
      if (focusIndex !== null) focus(focusIndex);
      if (next.every((digit) => /^\d$/.test(digit))) onComplete(next.join(''), clear);
    },
    [focus, onComplete, clear],
  );

  const handleChange = useCallback(
    (index: number, value: string) => {
      const digits = digitsOf(value);
      if (value === '') {
        const next = [...otp];
        next[index] = '';
        setOtp(next);
        return;
      }
      if (digits === '') return;
      if (digits.length === 1) {
        const next = [...otp];
        next[index] = digits;
        update(next, index < OTP_LENGTH - 1 ? index + 1 : null);
        return;
      }
      const typed = typeDigits(otp, index, digits);
      update(typed.otp, typed.focus);
    },
    [otp, update],
  );

  const applyPaste = useCallback(
    (text: string) => {
      const pasted = pasteDigits(text);
      if (pasted) update(pasted.otp, pasted.focus);
    },
    [update],
  );

  const handlePaste = useCallback(
    (event: ClipboardEvent<HTMLInputElement>) => {
      event.preventDefault();
      applyPaste(event.clipboardData.getData('text'));
    },
    [applyPaste],
  );

  const handleKeyDown = useCallback(
    (index: number, event: KeyboardEvent<HTMLInputElement>) => {
      if ((event.metaKey || event.ctrlKey) && event.key.toLowerCase() === 'v') {
        event.preventDefault();
        readClipboard().then(applyPaste, (cause: unknown) =>
          console.error('Failed to read clipboard:', cause),
        );
        return;
      }
      if (event.key === 'Backspace') {
        event.preventDefault();
        const next = [...otp];
        if (otp[index]) {
          next[index] = '';
          setOtp(next);
        } else if (index > 0) {
          next[index - 1] = '';
          setOtp(next);
          focus(index - 1);
        }
        return;
      }
      if (event.key === 'Enter') {
        event.preventDefault();
        if (otp.every((digit) => /^\d$/.test(digit))) onComplete(otp.join(''), clear);
      }
    },
    [otp, applyPaste, focus, onComplete, clear],
  );

  const setInputRef = useCallback((index: number, element: HTMLInputElement | null) => {
    inputs.current[index] = element;
  }, []);

  return {
    otp,
    otpValue: otp.join(''),
    isOtpComplete: otp.every((digit) => /^\d$/.test(digit)),
    handleChange,
    handlePaste,
    handleKeyDown,
    clear,
    setInputRef,
    focus,
  };
}
