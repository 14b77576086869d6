import { afterEach, describe, expect, it, vi } from 'vitest';
import { installEditShortcutGuard } from './edit-shortcut-guard';

let remove = () => {};
afterEach(() => {
  remove();
  document.body.innerHTML = '';
});

function setup() {
  document.body.innerHTML =
    '<p>Page text</p><textarea>field text</textarea><div contenteditable="true"><b>rich</b> text</div>';
  remove = installEditShortcutGuard(document);
  const pageShortcut = vi.fn();
  document.body.addEventListener('keydown', pageShortcut);
  return { pageShortcut };
}

const press = (
  target: Element,
  key: string,
  mod: { ctrlKey?: boolean; metaKey?: boolean } = { ctrlKey: true },
) => {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...mod });
  target.dispatchEvent(event);
  return event;
};

describe('edit-shortcut guard', () => {
  it('selects only the text area on Ctrl+A and Cmd+A', () => {
    const { pageShortcut } = setup();
    const area = document.querySelector('textarea')!;
    for (const mod of [{ ctrlKey: true }, { metaKey: true }]) {
      area.setSelectionRange(0, 0);
      const event = press(area, 'a', mod);
      expect(event.defaultPrevented).toBe(true);
      expect([area.selectionStart, area.selectionEnd]).toEqual([0, 'field text'.length]);
    }
    expect(pageShortcut).not.toHaveBeenCalled();
  });

  it('selects the editable element content, not the page', () => {
    setup();
    const bold = document.querySelector('b')!;
    press(bold, 'a');
    expect(document.getSelection()?.toString()).toBe('rich text');
  });

  it.each(['c', 'x', 'v'])('keeps Ctrl+%s from page shortcuts without blocking the edit', (key) => {
    const { pageShortcut } = setup();
    const event = press(document.querySelector('textarea')!, key);
    expect(event.defaultPrevented).toBe(false);
    expect(pageShortcut).not.toHaveBeenCalled();
  });

  it('leaves other keys and keys outside fields alone', () => {
    const { pageShortcut } = setup();
    press(document.querySelector('textarea')!, 'b');
    const outside = press(document.querySelector('p')!, 'a');
    expect(outside.defaultPrevented).toBe(false);
    expect(pageShortcut).toHaveBeenCalledTimes(2);
  });
});
