// An answer about a recording as Markdown: GitHub flavour and formulas between double
// dollars (KaTeX, trust off); code shows plain. Raw HTML is never rendered.
import 'katex/dist/katex.min.css';
import '../../../components/answer.css';
import { memo } from 'react';
import Markdown, { type Components } from 'react-markdown';
import rehypeKatex from 'rehype-katex';
import remarkGfm from 'remark-gfm';
import remarkMath from 'remark-math';
import { AnswerLink } from '../../../components/AnswerLink';
import { MarkdownImage } from '../../../components/markdown/MarkdownImage';
import { escapeDollarAmounts } from '../../../lib/markdown/escape-dollars';

const components: Components = {
  img: ({ src, alt }) => <MarkdownImage src={src} alt={alt} />,
  a: ({ href, children }) => <AnswerLink href={href}>{children}</AnswerLink>,
};

export const RecordingChatMarkdown = memo(function RecordingChatMarkdown({
  content,
}: {
  content: string;
}) {
  return (
    <div className="answer-markdown text-[14px] leading-relaxed text-neutral-900">
      <Markdown
        remarkPlugins={[remarkGfm, [remarkMath, { singleDollarTextMath: false }]]}
        rehypePlugins={[[rehypeKatex, { trust: false, throwOnError: false }]]}
        components={components}
        skipHtml
      >
        {escapeDollarAmounts(content || '...')}
      </Markdown>
    </div>
  );
});
