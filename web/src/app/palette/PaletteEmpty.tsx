export function PaletteEmpty({ text }: { text: string }) {
  return <p className="px-4 py-8 text-center text-[13px] text-[#8A8A8A]">{text}</p>;
}

export function PaletteHeading({ text }: { text: string }) {
  return (
    <p className="px-4 pb-1 pt-3 text-[11px] font-medium uppercase tracking-wide text-[#8A8A8A]">
      {text}
    </p>
  );
}
