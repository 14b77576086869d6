// What a developer list shows while it loads, and when it is empty.
export function ShimmerRows() {
  return (
    <ul aria-label="Loading" className="space-y-2">
      {[0, 1, 2].map((row) => (
        <li key={row} className="h-14 animate-pulse rounded-xl bg-gray-100" />
      ))}
    </ul>
  );
}

export function EmptyState({ title, line }: { title: string; line: string }) {
  return (
    <div className="rounded-2xl border border-dashed border-gray-200 py-12 text-center">
      <p className="text-sm font-medium text-gray-900">{title}</p>
      <p className="mt-1 text-sm text-gray-500">{line}</p>
    </div>
  );
}

export const buttonStyles = {
  primary:
    'flex items-center gap-2 rounded-lg bg-gray-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50',
  quiet: 'rounded-lg px-4 py-2 text-sm text-gray-700 hover:bg-gray-100',
  field:
    'w-full rounded-lg border border-gray-200 px-3 py-2 text-sm outline-none focus:border-gray-400',
};
