// Three bouncing dots while an answer has not written its first word.
export function TypingIndicator() {
  return (
    <div role="status" aria-label="Tolvek is typing" className="flex items-center gap-1 py-2">
      {[0, 150, 300].map((delay) => (
        <span
          key={delay}
          className="h-1.5 w-1.5 animate-bounce rounded-full bg-neutral-400"
          style={{ animationDelay: `${delay}ms` }}
        />
      ))}
    </div>
  );
}
