// An answer's Markdown: GitHub flavour, formulas between double dollars (KaTeX, with its
// trust off), highlighted code. Raw HTML is never rendered, and only web addresses become
// links, opened outside the app.
import 'katex/dist/katex.min.css';
import '../../../components/answer.css';
import { memo } from 'react';
import Markdown, { type Components } from 'react-markdown';
import rehypeHighlight from 'rehype-highlight';
import rehypeKatex from 'rehype-katex';
import remarkGfm from 'remark-gfm';
import remarkMath from 'remark-math';
import { AnswerLink } from '../../../components/AnswerLink';
import { MarkdownImage } from '../../../components/markdown/MarkdownImage';
import { escapeDollarAmounts } from '../../../lib/markdown/escape-dollars';
import { CodeBlock } from './CodeBlock';

interface HastNode {
  type: string;
  value?: string;
  tagName?: string;
  properties?: { className?: unknown };
  children?: HastNode[];
}

function textOf(node: HastNode | undefined): string {
  if (!node) return '';
  if (node.type === 'text') return node.value ?? '';
  return (node.children ?? []).map(textOf).join('');
}

const components: Components = {
  img: ({ src, alt }) => <MarkdownImage src={src} alt={alt} />,
  a: ({ href, children }) => <AnswerLink href={href}>{children}</AnswerLink>,
  pre({ node, children }) {
    const code = (node as HastNode | undefined)?.children?.find(
      (child) => child.tagName === 'code',
    );
    const classes = code?.properties?.className;
    const language = (Array.isArray(classes) ? classes : [])
      .map(String)
      .find((name) => name.startsWith('language-'))
      ?.slice('language-'.length);
    return (
      <CodeBlock language={language} text={textOf(code).replace(/\n$/, '')}>
        {children}
      </CodeBlock>
    );
  },
};

export const AnswerMarkdown = memo(function AnswerMarkdown({ content }: { content: string }) {
  return (
    <div className="answer-markdown text-[15px] leading-relaxed text-neutral-900">
      <Markdown
        remarkPlugins={[remarkGfm, [remarkMath, { singleDollarTextMath: false }]]}
        rehypePlugins={[[rehypeKatex, { trust: false, throwOnError: false }], rehypeHighlight]}
        components={components}
        skipHtml
      >
        {escapeDollarAmounts(content)}
      </Markdown>
    </div>
  );
});
