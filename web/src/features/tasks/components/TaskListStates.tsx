// What the list shows while it loads, when it failed, and when it is empty.

function Shimmer({ className }: { className: string }) {
  return <div className={`animate-pulse rounded-lg bg-[#EFEFEF] ${className}`} />;
}

export function TaskListSkeleton() {
  return (
    <div className="flex flex-col gap-8" aria-busy="true" aria-label="Loading actions">
      {[0, 1, 2].map((group) => (
        <div key={group} className="flex flex-col gap-4">
          <Shimmer className="h-4 w-32" />
          {[0, 1].map((card) => (
            <div key={card} className="flex items-center gap-3 px-3">
              <Shimmer className="h-12 w-12 rounded-xl" />
              <Shimmer className="h-4 flex-1" />
              <Shimmer className="h-8 w-20 rounded-full" />
            </div>
          ))}
        </div>
      ))}
    </div>
  );
}

export function ReviewPanelSkeleton() {
  return (
    <div className="flex flex-col gap-4 p-5" aria-hidden>
      <Shimmer className="h-5 w-24" />
      <div className="flex gap-3">
        <Shimmer className="h-12 w-12 rounded-xl" />
        <Shimmer className="h-5 flex-1" />
      </div>
      <Shimmer className="h-40 w-full rounded-2xl" />
    </div>
  );
}

export function EmptyState({ title, text }: { title: string; text: string }) {
  return (
    <div className="flex flex-col items-center justify-center gap-1 py-20 text-center">
      <p className="text-[16px] font-semibold text-[#111111]">{title}</p>
      <p className="text-[14px] text-[#777777]">{text}</p>
    </div>
  );
}
