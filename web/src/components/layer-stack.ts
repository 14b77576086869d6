// The dialogs, popovers and menus open over the page, in the order they opened. Escape
// belongs to the topmost one alone, and a press outside a layer that lands in one opened
// above it (a menu drawn elsewhere in the page) is not outside it.
import type { RefObject } from 'react';

export interface Layer {
  /** When it opened (see `nextLayerOrder`): a dialog's menu opens after the dialog. */
  order: number;
  element: RefObject<HTMLElement | null>;
  /** Null while the layer cannot be dismissed: Escape then does nothing at all. */
  escape: RefObject<(() => void) | null>;
}

const layers: Layer[] = [];
let opened = 0;

/**
 * The order of a layer that is opening, taken while it renders: a dialog renders before a
 * menu inside it even when both appear at once, though the menu's effects run first.
 */
export const nextLayerOrder = () => ++opened;

function onKey(event: KeyboardEvent) {
  if (event.key !== 'Escape' || event.defaultPrevented) return;
  const top = layers[layers.length - 1];
  if (!top) return;
  event.preventDefault();
  top.escape.current?.();
}

/** Puts `layer` on top; the returned function takes it off again. */
export function openLayer(layer: Layer): () => void {
  const above = layers.findIndex((other) => other.order > layer.order);
  layers.splice(above < 0 ? layers.length : above, 0, layer);
  if (layers.length === 1) document.addEventListener('keydown', onKey);
  return () => {
    const at = layers.indexOf(layer);
    if (at >= 0) layers.splice(at, 1);
    if (layers.length === 0) document.removeEventListener('keydown', onKey);
  };
}

/** A press on `target` lands in `layer` or in one opened above it. */
export function pressedWithin(layer: Layer, target: Node): boolean {
  const at = layers.indexOf(layer);
  if (at < 0) return layer.element.current?.contains(target) ?? false;
  return layers.slice(at).some((above) => above.element.current?.contains(target) ?? false);
}
