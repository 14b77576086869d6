// The raw tool data of an answer, for people debugging the assistant.
import { ChevronDown, ChevronRight, Copy } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import type { AskMessage } from '../../../lib/chat/types';
import { copyText } from '../../../lib/clipboard';
import { toastError, toastSuccess } from '../../../lib/toast';

/** A text that is itself JSON is shown as the value it holds. */
function unwrap(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value) as unknown;
  } catch {
    return value;
  }
}

const TOKEN =
  /("(?:\\.|[^"\\])*")(\s*:)?|\b(true|false|null)\b|(-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?)/g;

function ColouredJson({ value }: { value: unknown }) {
  const text = JSON.stringify(unwrap(value), null, 2) ?? 'undefined';
  const parts: ReactNode[] = [];
  let last = 0;
  for (const match of text.matchAll(TOKEN)) {
    parts.push(text.slice(last, match.index));
    const [whole, string, colon, literal] = match;
    const colour = string
      ? colon
        ? 'text-sky-700'
        : 'text-emerald-700'
      : literal
        ? 'text-violet-700'
        : 'text-amber-700';
    parts.push(
      <span key={match.index} className={colour}>
        {whole}
      </span>,
    );
    last = match.index + whole.length;
  }
  parts.push(text.slice(last));
  return (
    <pre className="overflow-x-auto rounded bg-neutral-900/5 p-2 text-[12px] leading-5">
      {parts}
    </pre>
  );
}

async function copyJson(value: unknown) {
  try {
    await copyText(JSON.stringify(value, null, 2));
    toastSuccess('Tool call copied');
  } catch (cause) {
    console.error('Failed to copy tool call', cause);
    toastError('Unable to copy tool call');
  }
}

export function hasToolData(message: AskMessage): boolean {
  return Boolean(
    message.toolResults?.invocations.length ||
    message.toolResults?.results.length ||
    message.toolCalls?.length ||
    message.toolsUsed?.length,
  );
}

export function ToolDebug({ message }: { message: AskMessage }) {
  const [open, setOpen] = useState(false);
  const invocations = message.toolResults?.invocations ?? [];
  return (
    <div className="mt-2 rounded-lg border border-dashed border-neutral-300 text-xs">
      <button
        type="button"
        aria-label={open ? 'Collapse tool debug' : 'Expand tool debug'}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className="flex w-full items-center gap-1 px-2 py-1.5 text-left font-medium text-neutral-600"
      >
        {open ? <ChevronDown className="h-3.5 w-3.5" /> : <ChevronRight className="h-3.5 w-3.5" />}
        Tool calls{invocations.length > 0 ? ` (${invocations.length})` : ''}
      </button>
      {open && (
        <div className="space-y-3 px-2 pb-2">
          {message.toolsUsed && message.toolsUsed.length > 0 && (
            <div>
              <div className="mb-1 font-medium text-neutral-500">Tools used</div>
              <div className="flex flex-wrap gap-1">
                {message.toolsUsed.map((tool) => (
                  <span key={tool} className="rounded-full bg-neutral-100 px-2 py-0.5">
                    {tool}
                  </span>
                ))}
              </div>
            </div>
          )}
          {invocations.map((invocation, index) => (
            <div key={invocation.toolId ?? index} className="space-y-1">
              <div className="flex items-center gap-2">
                <span className="font-medium">{invocation.toolName ?? 'Tool'}</span>
                {invocation.status && <span className="text-neutral-500">{invocation.status}</span>}
                <button
                  type="button"
                  aria-label="Copy tool call"
                  onClick={() =>
                    void copyJson({ arguments: invocation.arguments, result: invocation.result })
                  }
                  className="ml-auto inline-flex items-center gap-1 rounded px-1.5 py-0.5 hover:bg-neutral-100"
                >
                  <Copy className="h-3 w-3" /> Copy
                </button>
              </div>
              <div className="text-neutral-500">Arguments</div>
              <ColouredJson value={invocation.arguments ?? {}} />
              <div className="text-neutral-500">Result</div>
              <ColouredJson value={invocation.result ?? null} />
            </div>
          ))}
          {invocations.length === 0 && message.toolCalls && message.toolCalls.length > 0 && (
            <div>
              <div className="mb-1 text-neutral-500">Tool calls</div>
              <ColouredJson value={message.toolCalls} />
            </div>
          )}
        </div>
      )}
    </div>
  );
}
