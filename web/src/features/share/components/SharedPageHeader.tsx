// The shared page's sticky header: who shared the recording, and the way to the product.
import { openExternalUrl } from '../../../lib/external-url';
import { SUPPORT_LINKS } from '../../../lib/support-links';

export const openProductPage = () => void openExternalUrl(SUPPORT_LINKS.productPage);

export function SharedPageHeader({
  ownerName,
  ownerPhoto,
}: {
  ownerName: string | null;
  ownerPhoto: string | null;
}) {
  const initial = ownerName?.trim().charAt(0).toUpperCase() || '?';
  return (
    <header className="sticky top-0 z-20 border-b border-[#EEEEEE] bg-white/90 backdrop-blur">
      <div className="mx-auto flex max-w-[860px] items-center justify-between gap-3 px-6 py-3">
        <div className="flex min-w-0 items-center gap-3">
          {ownerPhoto ? (
            <img src={ownerPhoto} alt="" className="h-8 w-8 rounded-full object-cover" />
          ) : (
            <span
              aria-hidden
              className="flex h-8 w-8 items-center justify-center rounded-full bg-[#EDE9FE] text-[14px] font-semibold text-[#5B21B6]"
            >
              {initial}
            </span>
          )}
          <p className="truncate text-[14px] text-[#333333]">
            <span className="font-medium text-[#111111]">{ownerName ?? 'Someone'}</span> shared via{' '}
            <button
              type="button"
              onClick={openProductPage}
              className="font-medium underline underline-offset-2"
            >
              Tolvek
            </button>
          </p>
        </div>
        <button
          type="button"
          onClick={openProductPage}
          className="shrink-0 rounded-full bg-[#111111] px-4 py-1.5 text-[13px] font-medium text-white hover:bg-[#2A2A2A]"
        >
          Get your Tolvek
        </button>
      </div>
    </header>
  );
}
