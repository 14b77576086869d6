// Shown when the open conversation has grown past what the assistant can take.
export function TokenLimitBanner({ onNewChat }: { onNewChat: () => void }) {
  return (
    <div
      role="alert"
      className="mx-auto mb-3 flex w-full max-w-[720px] items-center justify-between rounded-xl border border-amber-200 bg-amber-50 px-4 py-2.5 text-sm text-amber-900"
    >
      <span>Conversation limit reached.</span>
      <button
        type="button"
        onClick={onNewChat}
        className="rounded-full bg-neutral-900 px-3 py-1 text-xs font-medium text-white hover:bg-neutral-700"
      >
        New Chat
      </button>
    </div>
  );
}
