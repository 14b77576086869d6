// The card under a shared recording that introduces the product.
import { openProductPage } from './SharedPageHeader';

export function PromoCard() {
  return (
    <section className="mt-10 flex flex-col items-center gap-4 rounded-2xl border border-[#EEEEEE] bg-white p-6 text-center sm:flex-row sm:text-left">
      <img
        src="/tolvek-promo.webp"
        alt="Tolvek AI Device"
        className="h-28 w-48 rounded-xl object-cover"
      />
      <div className="flex flex-1 flex-col gap-1">
        <h2 className="text-[18px] font-semibold text-[#111111]">Tolvek</h2>
        <p className="text-[14px] font-medium text-[#333333]">Your Personal AI Assistant</p>
        <p className="text-[13px] text-[#666666]">
          Instant AI summaries, action items &amp; mind maps from any conversation. Reflect. Recall.
          Take action without lifting a finger.
        </p>
        <button
          type="button"
          onClick={openProductPage}
          className="mt-2 self-center rounded-full bg-[#111111] px-4 py-1.5 text-[13px] font-medium text-white hover:bg-[#2A2A2A] sm:self-start"
        >
          Get your Tolvek
        </button>
      </div>
    </section>
  );
}
