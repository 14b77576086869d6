import { describe, expect, it } from 'vitest';
import { cleanUpMarkdown, htmlToMarkdown } from './html-to-markdown';
import { markdownToHtml } from './markdown-to-html';

describe('Markdown to editor HTML', () => {
  it.each([
    ['', ''],
    ['The text $5 and $10', '<p>The text $5 and $10</p>'],
    [
      'Area $x^2$ here',
      '<p>Area <span data-type="math-inline" data-latex="x^2" class="math-inline-node"></span> here</p>',
    ],
    [
      'Before $$a_1 < b$$ after',
      '<p>Before</p><div data-type="math-block" data-latex="a_1 &lt; b" class="math-block-node"></div><p>after</p>',
    ],
    [
      '$$\n\\sum_{i=1}^{n} x_i\n$$',
      '<div data-type="math-block" data-latex="\\sum_{i=1}^{n} x_i" class="math-block-node"></div>',
    ],
    ['`$x$` is code', '<p><code>$x$</code> is code</p>'],
    [
      '- [x] Done\n- [ ] Open',
      '<ul data-type="taskList">\n<li data-type="taskItem" data-checked="true">Done</li>\n<li data-type="taskItem" data-checked="false">Open</li>\n</ul>',
    ],
    [
      '- [X] Upper\n- plain',
      '<ul data-type="taskList"><li data-type="taskItem" data-checked="true">Upper</li></ul><ul><li>plain</li></ul>',
    ],
    ['- \n- kept\n\n1. \n\n<p></p>', '<ul>\n\n<li>kept</li>\n</ul>'],
  ])('%j', (markdown, html) => {
    expect(markdownToHtml(markdown)).toBe(html);
  });
});

describe('editor HTML to Markdown', () => {
  it.each([
    ['', ''],
    ['<h2>Title</h2><ul><li><p>one</p></li><li><p></p></li></ul>', '## Title\n\n- one'],
    [
      '<ul data-type="taskList"><li data-type="taskItem" data-checked="true"><label><input type="checkbox" checked="checked"></label><div><p>Ship it</p></div></li><li data-type="taskItem" data-checked="false"><div><p>Next</p></div></li><li data-type="taskItem" data-checked="false"><div><p> </p></div></li></ul>',
      '- [x] Ship it\n- [ ] Next',
    ],
    ['<ul><li><input type="checkbox" checked> pasted</li></ul>', '- [x] pasted'],
    [
      '<p>Area <span data-type="math-inline" data-latex="a_1 \\cdot b"></span> and more_words</p>',
      'Area $a_1 \\cdot b$ and more\\_words',
    ],
    [
      '<p>Text</p><div data-type="math-block" data-latex="\\frac{a_b}{c}"></div><p>After</p>',
      'Text\n\n$$\\frac{a_b}{c}$$\n\nAfter',
    ],
    [
      '<ol><li><p>first</p></li><li><p>second</p><ul><li><p>nested</p></li></ul></li></ol>',
      '1. first\n2. second\n   - nested',
    ],
    ['<p>a</p><p></p><p></p><p>b</p>', 'a\n\nb'],
    ['<p><a href="https://example.com">site</a></p>', '[site](https://example.com)'],
  ])('%j', (html, markdown) => {
    expect(htmlToMarkdown(html)).toBe(markdown);
  });
});

describe('Markdown clean-up', () => {
  it.each([
    ['kept\n- [ ]\n- [x]\n-  [X ]', 'kept'],
    ['kept\n-\n  -  ', 'kept'],
    ['kept\n12.', 'kept'],
    ['kept\n. [\n.[]', 'kept'],
    ['a\n\n\n\n$$x$$\n\n\n\nb', 'a\n\n$$x$$\n\nb'],
    ['a\n\n\n\nb', 'a\n\nb'],
    ['- [x] real task\n- item', '- [x] real task\n- item'],
  ])('%j', (input, output) => {
    expect(cleanUpMarkdown(input)).toBe(output);
  });
});

describe('round trips through the editor formats', () => {
  it.each([
    'Costs $5 and $10 today',
    '- [x] Checked task\n- [ ] Open task',
    'Inline $x_1 + \\alpha$ stays inline',
    'Before\n\n$$\\int_0^1 f(x)\\,dx$$\n\nAfter',
    '# Heading\n\nSome **bold** and *italic* text',
  ])('%j', (markdown) => {
    expect(htmlToMarkdown(markdownToHtml(markdown))).toBe(markdown);
  });
});
