// One task in the list: its icon, title and "Review", with the drafted text under them.
import type { MouseEvent } from 'react';
import type { DefaultProviders } from '../../../lib/action-items/action-icons';
import type { TaskCard } from '../../../lib/action-items/types';
import { ActionIcon } from './ActionIcon';

interface TaskCardItemProps {
  card: TaskCard;
  defaults: DefaultProviders;
  selected: boolean;
  onReview: (card: TaskCard) => void;
  onMenu: (card: TaskCard, event: MouseEvent) => void;
}

export function TaskCardItem({ card, defaults, selected, onReview, onMenu }: TaskCardItemProps) {
  return (
    <article
      data-task-id={card.id}
      aria-label={card.title}
      onContextMenu={(event) => {
        event.preventDefault();
        onMenu(card, event);
      }}
      className={`rounded-2xl px-3 py-3 transition-colors ${
        selected ? 'bg-[#F2F2F2]' : 'hover:bg-[#F7F7F7]'
      }`}
    >
      <div className="flex items-center gap-3">
        <ActionIcon card={card} defaults={defaults} />
        <h3
          className={`min-w-0 flex-1 text-[15px] font-medium leading-5 text-[#111111] ${
            card.preview ? 'line-clamp-1' : 'line-clamp-2'
          }`}
        >
          {card.title}
        </h3>
        <button
          type="button"
          onClick={() => onReview(card)}
          className="h-8 shrink-0 rounded-full bg-[#EDEDED] px-3.5 text-[13px] font-medium text-[#111111] transition-colors hover:bg-[#E2E2E2]"
        >
          Review
        </button>
      </div>
      {card.preview && (
        <div className="relative ml-[60px] mt-2 rounded-2xl rounded-tl-sm bg-[#F3F3F3] px-3 py-2">
          <p className="line-clamp-2 whitespace-pre-line text-[13px] leading-[18px] text-[#555555]">
            {card.preview}
          </p>
        </div>
      )}
    </article>
  );
}
