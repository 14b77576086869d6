// The round help button at the bottom right of the main page and its card of help,
// support, community and feedback links.
import {
  ArrowUpRight,
  BookOpen,
  HelpCircle,
  Lightbulb,
  Mail,
  MessagesSquare,
  Users,
  X,
  type LucideIcon,
} from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { usePresence } from '../../../components/usePresence';
import { openExternalUrl } from '../../../lib/external-url';
import { SUPPORT_LINKS } from '../../../lib/support-links';

const FADE_MS = 200;
const STAGGER_MS = 30;

const entries: { label: string; Symbol: LucideIcon; address: () => string }[] = [
  { label: 'FAQs', Symbol: BookOpen, address: () => SUPPORT_LINKS.helpGuide },
  { label: 'Get Support', Symbol: Mail, address: () => `mailto:${SUPPORT_LINKS.supportEmail}` },
  { label: 'Join Tolvek Community', Symbol: Users, address: () => SUPPORT_LINKS.community },
  { label: 'Slack Community', Symbol: MessagesSquare, address: () => SUPPORT_LINKS.slackCommunity },
  { label: 'Got ideas? Share with us', Symbol: Lightbulb, address: () => SUPPORT_LINKS.feedback },
];

export function SupportLauncher() {
  const [open, setOpen] = useState(false);
  const { rendered, shown } = usePresence(open, FADE_MS);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [open]);

  return (
    <div ref={root} className="fixed bottom-5 right-5 z-40 flex flex-col items-end">
      {rendered && (
        <div
          role="menu"
          aria-label="Help"
          className={`mb-3 w-[300px] origin-bottom-right rounded-2xl bg-white p-2 shadow-[0_12px_40px_rgba(0,0,0,0.16),0_2px_8px_rgba(0,0,0,0.08)] transition-[opacity,transform] ease-out ${
            shown ? 'scale-100 opacity-100' : 'scale-95 opacity-0'
          }`}
          style={{ transitionDuration: `${FADE_MS}ms` }}
        >
          {entries.map(({ label, Symbol, address }, index) => (
            <button
              key={label}
              type="button"
              role="menuitem"
              onClick={() => {
                setOpen(false);
                void openExternalUrl(address());
              }}
              className={`flex w-full items-center gap-3 rounded-xl px-3 py-2.5 text-left text-[14px] text-[#111111] transition-[opacity,transform,background-color] hover:bg-[#F5F5F5] ${
                shown ? 'translate-y-0 opacity-100' : 'translate-y-1 opacity-0'
              }`}
              style={{
                transitionDuration: `${FADE_MS}ms`,
                transitionDelay: shown ? `${index * STAGGER_MS}ms` : '0ms',
              }}
            >
              <Symbol aria-hidden className="h-[18px] w-[18px] text-[#555555]" />
              <span className="flex-1">{label}</span>
              <ArrowUpRight aria-hidden className="h-4 w-4 text-[#9A9A9A]" />
            </button>
          ))}
        </div>
      )}
      <button
        type="button"
        aria-label="Help"
        aria-expanded={open}
        onClick={() => setOpen((value) => !value)}
        className="flex h-11 w-11 items-center justify-center rounded-full bg-black text-white shadow-lg transition-transform duration-200 hover:scale-105"
      >
        <span
          className={`flex transition-transform duration-200 ${open ? 'rotate-90' : 'rotate-0'}`}
        >
          {open ? (
            <X aria-hidden className="h-5 w-5" />
          ) : (
            <HelpCircle aria-hidden className="h-5 w-5" />
          )}
        </span>
      </button>
    </div>
  );
}
