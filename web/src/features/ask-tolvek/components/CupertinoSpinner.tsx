// The twelve-blade spinner shown while a conversation loads.
export function CupertinoSpinner({ size = 24 }: { size?: number }) {
  return (
    <span
      role="progressbar"
      aria-label="Loading"
      className="relative inline-block"
      style={{ width: size, height: size }}
    >
      {Array.from({ length: 12 }, (_, blade) => (
        <span
          key={blade}
          className="absolute left-1/2 top-0 h-[30%] w-[8%] -translate-x-1/2 rounded-full bg-neutral-500"
          style={{
            transform: `rotate(${blade * 30}deg)`,
            transformOrigin: `50% ${size / 2}px`,
            animation: `cupertino-fade 1s linear ${(blade - 12) / 12}s infinite`,
          }}
        />
      ))}
    </span>
  );
}
