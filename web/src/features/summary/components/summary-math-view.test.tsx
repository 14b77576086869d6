import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { markdownToHtml } from '../model/markdown-to-html';
import { SummaryMarkdown } from './SummaryMarkdown';

/** The formulas the editor reads from a summary, in order: their LaTeX and whether on a line of their own. */
function inEditor(markdown: string) {
  const body = new DOMParser().parseFromString(markdownToHtml(markdown), 'text/html').body;
  return [...body.querySelectorAll('[data-latex]')].map((node) => ({
    latex: node.getAttribute('data-latex'),
    block: node.getAttribute('data-type') === 'math-block',
  }));
}

function inView(markdown: string) {
  const { container, unmount } = render(<SummaryMarkdown text={markdown} />);
  const formulas = [...container.querySelectorAll('.katex')].map((node) => ({
    latex: node.querySelector('annotation')?.textContent ?? null,
    block: node.closest('.katex-display') !== null,
  }));
  const text = container.textContent;
  unmount();
  return { formulas, text };
}

describe('formulas in the read-only summary', () => {
  it.each([
    'Energy $E=mc^2$ today.',
    'A price of $\\$5$ per unit.',
    'Intro\n\n$$\\sum_{i=1}^{n} x_i$$\n\nEnd',
    'Paid $5 and $10.',
    'From $ 5 to $ 6, as typed.',
    '- item $a_1 * b_1$',
    'Code `$x$` stays code; $y$ does not.',
  ])('%j shows the formulas the editor shows', (markdown) => {
    expect(inView(markdown).formulas).toEqual(inEditor(markdown));
  });

  it('keeps dollar amounts as money', () => {
    expect(inView('Paid $5 and $10.').text).toBe('Paid $5 and $10.');
  });
});
