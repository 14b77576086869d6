// A structured summary shown block by block.
import type { SummaryBlock } from '../../../lib/recordings/model/types';

export function SummaryBlocksView({ blocks }: { blocks: SummaryBlock[] }) {
  return (
    <div className="flex flex-col gap-3 text-[15px] leading-relaxed text-[#1A1A1A]">
      {blocks.map((block, index) => {
        switch (block.type) {
          case 'heading':
            return (
              <h3 key={index} className="mt-2 text-[16px] font-semibold">
                {block.text}
              </h3>
            );
          case 'list':
            return (
              <ul key={index} className="flex flex-col gap-1">
                {block.items.map((item, position) => (
                  <li key={position}>• {item}</li>
                ))}
              </ul>
            );
          case 'raw':
            return (
              <pre key={index} className="overflow-x-auto rounded-lg bg-[#F6F6F6] p-3 text-[13px]">
                {block.text}
              </pre>
            );
          default:
            return <p key={index}>{block.text}</p>;
        }
      })}
    </div>
  );
}
