// A summary shown read-only: GitHub-flavoured Markdown with formulas read as the editor reads
// them, dollar amounts kept as money, links opened outside the app, raw HTML never rendered.
// Bold speaker names become speaker chips when speakers can be managed from here.
import 'katex/dist/katex.min.css';
import { ChevronDown, User } from 'lucide-react';
import { memo, type ReactNode } from 'react';
import Markdown, { type Components } from 'react-markdown';
import rehypeKatex from 'rehype-katex';
import remarkGfm from 'remark-gfm';
import remarkMath from 'remark-math';
import { MarkdownImage } from '../../../components/markdown/MarkdownImage';
import { openExternalUrl } from '../../../lib/external-url';
import { escapeDollarAmounts } from '../../../lib/markdown/escape-dollars';
import { formulasForView } from '../model/math-markdown';
import type { SpeakerAlias } from '../model/speaker-references';

function textOf(children: ReactNode): string {
  if (typeof children === 'string' || typeof children === 'number') return String(children);
  if (Array.isArray(children)) return children.map(textOf).join('');
  return '';
}

export function SpeakerChip({ name, onClick }: { name: string; onClick?: () => void }) {
  return (
    <button
      type="button"
      data-speaker-chip={name}
      onClick={onClick}
      className="mx-0.5 inline-flex items-center gap-1 rounded-full bg-[#F2F4F7] px-2 py-0.5 align-baseline text-[0.95em] font-semibold text-[#111111] hover:bg-[#E4E7EC]"
    >
      <User aria-hidden className="h-3.5 w-3.5" />
      {name}
      <ChevronDown aria-hidden className="h-3 w-3 text-[#667085]" />
    </button>
  );
}

function componentsFor(
  aliases: SpeakerAlias[] | undefined,
  onSpeaker: ((alias: SpeakerAlias) => void) | undefined,
): Components {
  return {
    a: ({ href, children }) => (
      <button
        type="button"
        className="text-blue-500 underline hover:text-blue-600"
        onClick={() => href && void openExternalUrl(href)}
      >
        {children}
      </button>
    ),
    strong: ({ children }) => {
      const text = textOf(children).trim();
      const alias = aliases?.find((entry) => entry.alias === text);
      if (!alias) return <strong>{children}</strong>;
      return <SpeakerChip name={text} onClick={onSpeaker ? () => onSpeaker(alias) : undefined} />;
    },
    img: ({ src, alt }) => <MarkdownImage src={src} alt={alt} />,
    table: ({ children }) => (
      <div className="overflow-x-auto">
        <table>{children}</table>
      </div>
    ),
  };
}

export const SummaryMarkdown = memo(function SummaryMarkdown({
  text,
  aliases,
  onSpeaker,
}: {
  text: string;
  aliases?: SpeakerAlias[];
  onSpeaker?: (alias: SpeakerAlias) => void;
}) {
  return (
    <div className="summary-markdown">
      <Markdown
        remarkPlugins={[remarkGfm, [remarkMath, { singleDollarTextMath: false }]]}
        rehypePlugins={[[rehypeKatex, { trust: false, throwOnError: false, strict: false }]]}
        components={componentsFor(aliases, onSpeaker)}
        skipHtml
      >
        {formulasForView(escapeDollarAmounts(text))}
      </Markdown>
    </div>
  );
});
