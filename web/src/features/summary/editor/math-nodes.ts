// The two formula nodes: inline inside a sentence and block on a line of its own. Both are
// atoms holding only their LaTeX; a click in an editable editor opens the formula dialog.
import { Node, mergeAttributes, type NodeViewRendererProps } from '@tiptap/core';
import { MATH_BLOCK_TYPE, MATH_INLINE_TYPE } from '../model/math-markdown';
import { requestMathEdit } from './math-edit-request';
import { renderMath } from './render-math';

export const DEFAULT_INLINE_LATEX = 'x^2';
export const DEFAULT_BLOCK_LATEX = '\\sum_{i=1}^{n} x_i';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    math: {
      insertMathInline: (latex: string) => ReturnType;
      insertMathBlock: (latex: string) => ReturnType;
    };
  }
}

function mathNodeView(displayMode: boolean) {
  return ({ node: initial, editor, getPos }: NodeViewRendererProps) => {
    let node = initial;
    const dom = document.createElement(displayMode ? 'div' : 'span');
    dom.setAttribute('data-type', displayMode ? MATH_BLOCK_TYPE : MATH_INLINE_TYPE);
    dom.className = displayMode ? 'math-block-node' : 'math-inline-node';
    dom.contentEditable = 'false';
    const render = document.createElement(displayMode ? 'div' : 'span');
    render.className = 'math-render';
    dom.append(render);
    const draw = () => {
      dom.setAttribute('data-latex', node.attrs.latex as string);
      renderMath(render, node.attrs.latex as string, displayMode);
    };
    draw();

    dom.addEventListener('click', (event) => {
      if (!editor.isEditable) return;
      event.preventDefault();
      const oldLatex = node.attrs.latex as string;
      requestMathEdit({
        latex: oldLatex,
        displayMode,
        onSave: (latex) => {
          const position = typeof getPos === 'function' ? getPos() : undefined;
          if (latex === oldLatex || typeof position !== 'number') return;
          const current = editor.state.doc.nodeAt(position);
          if (!current || current.type !== node.type) return;
          editor
            .chain()
            .focus()
            .command(({ tr }) => {
              tr.setNodeAttribute(position, 'latex', latex);
              return true;
            })
            .run();
        },
      });
    });

    return {
      dom,
      update: (updated: typeof node) => {
        if (updated.type !== node.type) return false;
        const changed = updated.attrs.latex !== node.attrs.latex;
        node = updated;
        if (changed) draw();
        return true;
      },
      ignoreMutation: () => true,
    };
  };
}

const latexAttribute = {
  latex: {
    default: '',
    parseHTML: (element: HTMLElement) => element.getAttribute('data-latex') ?? '',
    renderHTML: (attributes: Record<string, unknown>) => ({ 'data-latex': attributes.latex }),
  },
};

export const MathInline = Node.create({
  name: 'mathInline',
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  addAttributes: () => latexAttribute,
  parseHTML: () => [{ tag: `span[data-type="${MATH_INLINE_TYPE}"]` }],
  renderHTML: ({ HTMLAttributes }) => [
    'span',
    mergeAttributes(HTMLAttributes, {
      'data-type': MATH_INLINE_TYPE,
      class: 'math-inline-node',
      contenteditable: 'false',
    }),
  ],
  addNodeView: () => mathNodeView(false),
  addCommands() {
    return {
      insertMathInline:
        (latex) =>
        ({ commands }) =>
          commands.insertContent({ type: this.name, attrs: { latex } }),
    };
  },
});

export const MathBlock = Node.create({
  name: 'mathBlock',
  group: 'block',
  atom: true,
  selectable: true,
  addAttributes: () => latexAttribute,
  parseHTML: () => [{ tag: `div[data-type="${MATH_BLOCK_TYPE}"]` }],
  renderHTML: ({ HTMLAttributes }) => [
    'div',
    mergeAttributes(HTMLAttributes, {
      'data-type': MATH_BLOCK_TYPE,
      class: 'math-block-node',
      contenteditable: 'false',
    }),
  ],
  addNodeView: () => mathNodeView(true),
  addCommands() {
    return {
      insertMathBlock:
        (latex) =>
        ({ commands }) =>
          commands.insertContent({ type: this.name, attrs: { latex } }),
    };
  },
});
