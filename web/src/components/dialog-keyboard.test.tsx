import { fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState, type ReactNode } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Modal } from './Modal';
import { Dialog } from './settings/Dialog';
import { SpeakerDialogFrame } from './speakers/SpeakerDialogFrame';
import { useDismiss } from './useDismiss';

export type Frame = (props: { onClose: () => void; children: ReactNode }) => ReactNode;

const frames: [string, Frame][] = [
  [
    'the card dialog',
    ({ onClose, children }) => (
      <Modal title="Card" onClose={onClose}>
        {children}
      </Modal>
    ),
  ],
  [
    'the speaker dialog',
    ({ onClose, children }) => (
      <SpeakerDialogFrame title="Speaker" onClose={onClose}>
        {children}
      </SpeakerDialogFrame>
    ),
  ],
  [
    'the settings dialog',
    ({ onClose, children }) => (
      <Dialog open title="Settings" onClose={onClose}>
        {children}
      </Dialog>
    ),
  ],
];

/** A page with a button that opens `Frame`, holding a menu that closes on a press elsewhere. */
function Page({ Frame }: { Frame: Frame }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      <input aria-label="Behind" />
      {open && (
        <Frame onClose={() => setOpen(false)}>
          <MenuInside />
        </Frame>
      )}
    </>
  );
}

function MenuInside() {
  const [open, setOpen] = useState(false);
  const menu = useRef<HTMLDivElement>(null);
  useDismiss(menu, () => setOpen(false), open);
  return (
    <div ref={menu}>
      <button type="button" onClick={() => setOpen(true)}>
        Menu
      </button>
      {open && <div role="menu">Items</div>}
    </div>
  );
}

describe.each(frames)('%s', (_name, Frame) => {
  it('takes the focus, gives Escape to its menu first, then closes and gives the focus back', () => {
    render(<Page Frame={Frame} />);
    const opener = screen.getByRole('button', { name: 'Open' });
    opener.focus();
    fireEvent.click(opener);
    const dialog = screen.getByRole('dialog');
    expect(dialog.contains(document.activeElement)).toBe(true);

    fireEvent.click(screen.getByRole('button', { name: 'Menu' }));
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(screen.getByRole('dialog')).toBe(dialog);

    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });
});

it('closes only the dialog on top with Escape', () => {
  const outer = vi.fn();
  const inner = vi.fn();
  render(
    <Modal title="Outer" onClose={outer}>
      <SpeakerDialogFrame title="Inner" onClose={inner}>
        <p>Inner</p>
      </SpeakerDialogFrame>
    </Modal>,
  );
  fireEvent.keyDown(document.body, { key: 'Escape' });
  expect(inner).toHaveBeenCalledTimes(1);
  expect(outer).not.toHaveBeenCalled();
});
