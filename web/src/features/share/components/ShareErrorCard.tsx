// Why a shared recording cannot be shown, chosen by the status of the failed read.

const CARDS: Record<number, { title: string; text: string }> = {
  410: { title: 'Share Link Expired', text: 'This share link has expired and is no longer valid.' },
  404: {
    title: 'Recording Not Found',
    text: 'This recording may have been deleted or the share link may be invalid.',
  },
  401: { title: 'Invalid Share Link', text: 'This share link is invalid or has been revoked.' },
};

export function shareErrorCard(status: number, message: string) {
  return CARDS[status] ?? { title: 'Error Loading Recording', text: message };
}

export function ShareErrorCard({ title, text }: { title: string; text: string }) {
  return (
    <div className="flex min-h-screen items-center justify-center bg-[#FAFAFA] px-6">
      <div
        role="alert"
        className="w-full max-w-[420px] rounded-2xl bg-white p-8 text-center shadow-sm"
      >
        <h1 className="text-[20px] font-semibold text-[#111111]">{title}</h1>
        <p className="mt-2 text-[14px] text-[#666666]">{text}</p>
      </div>
    </div>
  );
}
