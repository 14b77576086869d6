import type { Editor } from '@tiptap/core';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SummaryTab } from '../components/SummaryTab';
import { SummaryEditor } from './SummaryEditor';

function editorOf(container: HTMLElement): Editor {
  const dom = container.querySelector<HTMLElement & { editor?: Editor }>('.tiptap');
  if (!dom?.editor) throw new Error('no editor');
  return dom.editor;
}

async function mount(content: string) {
  const onSave = vi.fn();
  const view = render(<SummaryEditor content={content} onSave={onSave} />);
  // The editor starts listening for changes one frame after it was created.
  await tick(50);
  return { ...view, onSave, editor: editorOf(view.container) };
}

// The editor measures text to place its menus; jsdom lays nothing out, so every box is empty.
const emptyRects = () => Object.assign([], { item: () => null }) as unknown as DOMRectList;
Object.assign(Range.prototype, {
  getClientRects: emptyRects,
  getBoundingClientRect: () => new DOMRect(),
});

const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
/** Runs editor commands and lets React draw what they caused. */
const during = (change: () => void) =>
  act(() => {
    change();
    return Promise.resolve();
  });

beforeEach(() => {
  vi.useFakeTimers({
    toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame', 'Date'],
  });
});

afterEach(() => {
  vi.useRealTimers();
});

describe('saving', () => {
  it('two seconds of typing give one save, 300 ms after the last key', async () => {
    const { editor, onSave } = await mount('Start');
    await during(() => editor.commands.focus('end'));
    for (let key = 0; key < 20; key += 1) {
      await during(() => editor.commands.insertContent('a'));
      await tick(100);
    }
    expect(onSave).not.toHaveBeenCalled();
    await tick(199);
    expect(onSave).not.toHaveBeenCalled();
    await tick(1);
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave).toHaveBeenCalledWith(`Start${'a'.repeat(20)}`);
  });

  it('leaving the editor saves at once, and content set from outside is never saved', async () => {
    const { editor, onSave, rerender } = await mount('Start');
    await during(() => {
      editor.commands.focus('end');
      editor.commands.insertContent(' more');
    });
    fireEvent.blur(editor.view.dom);
    expect(onSave).toHaveBeenCalledWith('Start more');

    // The workspace echoing the save changes nothing; new text from outside replaces the document.
    rerender(<SummaryEditor content="Start more" onSave={onSave} />);
    rerender(<SummaryEditor content="# Other version" onSave={onSave} />);
    await tick(1_000);
    expect(editor.getHTML()).toMatch(/^<h1>Other version<\/h1>/);
    expect(onSave).toHaveBeenCalledTimes(1);
  });

  it('an edit still waiting to be saved is kept when outside text arrives, and saved when the editor goes', async () => {
    const { editor, onSave, rerender, unmount } = await mount('Start');
    await during(() => {
      editor.commands.focus('end');
      editor.commands.insertContent('!');
    });
    rerender(<SummaryEditor content="Refreshed from the service" onSave={onSave} />);
    expect(editor.getText()).toBe('Start!');
    unmount();
    expect(onSave).toHaveBeenCalledWith('Start!');
  });
});

describe('a locked summary', () => {
  const tab = (locked: boolean, onSave: (markdown: string) => void) => (
    <SummaryTab
      content={{ markdown: 'Start' }}
      blocks={[]}
      state="ready"
      processing={false}
      selectedId="sum-1"
      onSave={onSave}
      locked={locked}
    />
  );
  /** Keys the editor itself handles: Enter splits the block, Ctrl+Alt+1 makes a heading. */
  const typeKeys = (dom: HTMLElement) =>
    during(() => {
      fireEvent.keyDown(dom, {
        key: '1',
        code: 'Digit1',
        keyCode: 49,
        ctrlKey: true,
        altKey: true,
      });
      fireEvent.keyDown(dom, { key: 'Enter', keyCode: 13 });
    });

  it('takes no keys while locked and saves nothing, and takes them again once unlocked', async () => {
    const onSave = vi.fn();
    const { container, rerender } = render(tab(false, onSave));
    await tick(50);
    const editor = editorOf(container);
    await during(() => editor.commands.focus('end'));
    rerender(tab(true, onSave));
    await typeKeys(editor.view.dom);
    await tick(1_000);
    fireEvent.blur(editor.view.dom);
    expect(editor.getHTML()).toBe('<p>Start</p>');
    expect(onSave).not.toHaveBeenCalled();

    rerender(tab(false, onSave));
    await during(() => editor.commands.focus('end'));
    await typeKeys(editor.view.dom);
    await tick(300);
    expect(editor.getHTML()).toMatch(/^<h1>Start<\/h1><p>/);
    expect(onSave).toHaveBeenCalledWith('# Start');
  });
});

describe('slash commands', () => {
  const options = () => screen.queryAllByRole('option').map((option) => option.textContent);

  it('"/hea" lists the three headings, and a query matching nothing says so', async () => {
    const { editor } = await mount('');
    await during(() => {
      editor.commands.focus();
      editor.commands.insertContent('/hea');
    });
    expect(options()).toEqual([
      expect.stringContaining('Heading 1'),
      expect.stringContaining('Heading 2'),
      expect.stringContaining('Heading 3'),
    ]);
    await during(() => {
      editor.commands.insertContent('zzz');
    });
    expect(screen.getByText('No commands found')).toBeInTheDocument();
  });

  it('ArrowUp on the first item highlights "Divider", and Enter runs it in place of "/"', async () => {
    const { editor, container } = await mount('');
    await during(() => {
      editor.commands.focus();
      editor.commands.insertContent('/');
    });
    const dom = container.querySelector('.tiptap')!;
    expect(screen.getAllByRole('option')[0]).toHaveAttribute('aria-selected', 'true');
    await during(() => {
      fireEvent.keyDown(dom, { key: 'ArrowUp' });
    });
    expect(screen.getByRole('option', { selected: true })).toHaveTextContent('Divider');
    fireEvent.keyDown(dom, { key: 'Enter' });
    expect(editor.getHTML()).toContain('<hr>');
    expect(editor.getText()).not.toContain('/');
  });

  it('inserts a formula that is written back as "$$…$$"', async () => {
    const { editor, onSave } = await mount('Intro');
    await during(() => {
      editor.commands.focus('end');
      editor.commands.insertContent(' /math');
    });
    expect(options()).toEqual([
      expect.stringContaining('Math Inline'),
      expect.stringContaining('Math Block'),
    ]);
    await during(() => {
      fireEvent.keyDown(editor.view.dom, { key: 'ArrowDown' });
    });
    fireEvent.keyDown(editor.view.dom, { key: 'Enter' });
    await tick(300);
    expect(onSave).toHaveBeenLastCalledWith('Intro\n\n$$\\sum_{i=1}^{n} x_i$$');
  });
});
