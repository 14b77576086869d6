// Where a row's menu opens: under its button, right edges aligned, kept inside the window,
// and above the button when there is no room below.
export const MENU_WIDTH = 176;
export const MENU_GAP = 8;
export const MENU_MARGIN = 8;
export const MENU_HEIGHT_GUESS = 96;

export interface Box {
  top: number;
  bottom: number;
  right: number;
}

export function menuPosition(
  button: Box,
  view: { width: number; height: number },
  menuHeight = MENU_HEIGHT_GUESS,
): { top: number; left: number } {
  const below = button.bottom + MENU_GAP;
  const top =
    below + menuHeight > view.height - MENU_MARGIN ? button.top - MENU_GAP - menuHeight : below;
  const left = button.right - MENU_WIDTH;
  const clamp = (value: number, max: number) => Math.max(MENU_MARGIN, Math.min(value, max));
  return {
    top: clamp(top, view.height - MENU_MARGIN - menuHeight),
    left: clamp(left, view.width - MENU_MARGIN - MENU_WIDTH),
  };
}
