// Typing "/" at the start of a block or after a blank opens the block-type menu under the
// caret; the text after the "/" (no blanks) narrows it.
import { Extension } from '@tiptap/core';
import { ReactRenderer } from '@tiptap/react';
import Suggestion, { type SuggestionProps } from '@tiptap/suggestion';
import tippy, { type Instance } from 'tippy.js';
import {
  SlashCommandMenu,
  type SlashCommandMenuHandle,
  type SlashCommandMenuProps,
} from './SlashCommandMenu';
import { filterSlashCommands, type SlashCommand } from './slash-commands';

type Props = SuggestionProps<SlashCommand, SlashCommand>;

function menuProps(props: Props): SlashCommandMenuProps {
  return { items: props.items, command: (item) => props.command(item) };
}

function anchorOf(props: Props) {
  return () => props.clientRect?.() ?? new DOMRect();
}

function renderMenu() {
  let menu: ReactRenderer<SlashCommandMenuHandle, SlashCommandMenuProps> | null = null;
  let popup: Instance | null = null;
  return {
    onStart: (props: Props) => {
      menu = new ReactRenderer(SlashCommandMenu, { props: menuProps(props), editor: props.editor });
      popup = tippy(document.body, {
        getReferenceClientRect: anchorOf(props),
        appendTo: () => document.body,
        content: menu.element,
        showOnCreate: true,
        interactive: true,
        trigger: 'manual',
        placement: 'bottom-start',
        animation: false,
        maxWidth: 320,
      });
    },
    onUpdate: (props: Props) => {
      menu?.updateProps(menuProps(props));
      popup?.setProps({ getReferenceClientRect: anchorOf(props) });
    },
    onKeyDown: ({ event }: { event: KeyboardEvent }) => {
      if (event.key === 'Escape') {
        popup?.hide();
        return true;
      }
      if (!popup?.state.isVisible) return false;
      return menu?.ref?.onKeyDown(event) ?? false;
    },
    onExit: () => {
      popup?.destroy();
      menu?.destroy();
      popup = null;
      menu = null;
    },
  };
}

export const SlashCommandExtension = Extension.create({
  name: 'slashCommand',
  addProseMirrorPlugins() {
    return [
      Suggestion<SlashCommand, SlashCommand>({
        editor: this.editor,
        char: '/',
        items: ({ query }) => filterSlashCommands(query),
        command: ({ editor, range, props }) => props.run(editor, range),
        render: renderMenu,
      }),
    ];
  },
});
