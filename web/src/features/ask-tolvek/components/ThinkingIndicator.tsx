// What the assistant is doing while its answer has no text yet.
import { useEffect, useMemo, useState } from 'react';
import type { ToolInvocation } from '../../../lib/chat/types';
import {
  invocationLabel,
  latestInvocation,
  pick,
  SEARCHING_LABELS,
  WAITING_AFTER_MS,
  WAITING_LABELS,
} from '../model/thinking-labels';

export function ThinkingIndicator({ invocations }: { invocations: ToolInvocation[] }) {
  const [filler] = useState(() => pick(SEARCHING_LABELS));
  const [waiting, setWaiting] = useState<{ for: ToolInvocation[]; label: string } | null>(null);
  useEffect(() => {
    const timer = setTimeout(
      () => setWaiting({ for: invocations, label: pick(WAITING_LABELS) }),
      WAITING_AFTER_MS,
    );
    return () => clearTimeout(timer);
  }, [invocations]);
  const label = useMemo(() => {
    const latest = latestInvocation(invocations);
    return latest ? invocationLabel(latest) : filler;
  }, [invocations, filler]);
  const shown = waiting?.for === invocations ? waiting.label : label;
  return (
    <div className="flex items-center gap-2 py-1 text-sm text-neutral-500" role="status">
      <span className="relative flex h-2 w-2">
        <span className="absolute inline-flex h-full w-full animate-ping rounded-full bg-neutral-400 opacity-60" />
        <span className="relative inline-flex h-2 w-2 rounded-full bg-neutral-500" />
      </span>
      <span className="animate-pulse">{shown}</span>
    </div>
  );
}
