// A fenced code block of an answer: its language and a copy button above the code.
import { Check, Copy } from 'lucide-react';
import { useEffect, useState, type ReactNode } from 'react';
import { copyText } from '../../../lib/clipboard';
import { toastError, toastSuccess } from '../../../lib/toast';

const COPIED_MS = 1_500;

export function CodeBlock({
  language,
  text,
  children,
}: {
  language?: string;
  text: string;
  children: ReactNode;
}) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const copy = async () => {
    if (text.trim() === '') {
      toastError('Nothing to copy');
      return;
    }
    try {
      await copyText(text);
      setCopied(true);
      toastSuccess('Code copied');
    } catch (cause) {
      console.error('Failed to copy code', cause);
      toastError('Unable to copy code');
    }
  };

  return (
    <div className="my-3 overflow-hidden rounded-lg border border-neutral-200 bg-neutral-50">
      <div className="flex items-center justify-between border-b border-neutral-200 px-3 py-1.5 text-xs text-neutral-500">
        <span>{language ? language.replace(/-/g, ' ') : 'Code'}</span>
        <button
          type="button"
          aria-label="Copy code"
          onClick={() => void copy()}
          className="inline-flex items-center gap-1 rounded px-1.5 py-0.5 hover:bg-neutral-200"
        >
          {copied ? <Check className="h-3.5 w-3.5" /> : <Copy className="h-3.5 w-3.5" />}
          {copied ? 'Copied' : 'Copy'}
        </button>
      </div>
      <pre className="overflow-x-auto p-3 text-[13px] leading-5">{children}</pre>
    </div>
  );
}
