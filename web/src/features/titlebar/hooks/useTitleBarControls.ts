import { createContext, useContext, useEffect, type ReactNode } from 'react';

export interface TitleBarControlsSetters {
  setControls: (controls: ReactNode) => void;
  setDimmed: (dimmed: boolean) => void;
  setForceWhiteBg: (white: boolean) => void;
  /** Darkens the title bar until the returned release is called. */
  holdDimmed: () => () => void;
}

export interface TitleBarControlsContextValue extends TitleBarControlsSetters {
  /** A page's own content for the right of the title bar, or nothing. */
  controls: ReactNode;
  /** A page's modal dialog is open: the title bar darkens under it. */
  dimmed: boolean;
  /** Keeps the sidebar section of the title bar white. */
  forceWhiteBg: boolean;
}

export const TitleBarControlsContext = createContext<TitleBarControlsContextValue | null>(null);
// The setters never change, so a page that only installs controls is not rendered again
// each time they change (which would install them again, and again).
export const TitleBarControlsSettersContext = createContext<TitleBarControlsSetters | null>(null);

export function useTitleBarControlsContext(): TitleBarControlsContextValue {
  const value = useContext(TitleBarControlsContext);
  if (!value)
    throw new Error('useTitleBarControlsContext must be used within a TitleBarControlsProvider');
  return value;
}

/** The title bar's switches alone: a page that only flips them is not rendered again by them. */
export function useTitleBarSetters(): TitleBarControlsSetters {
  const setters = useContext(TitleBarControlsSettersContext);
  if (!setters)
    throw new Error('useTitleBarControlsContext must be used within a TitleBarControlsProvider');
  return setters;
}

/** Shows `controls` in the title bar while the calling page is displayed. */
export function useTitleBarControls(controls: ReactNode): void {
  const { setControls } = useTitleBarSetters();
  useEffect(() => {
    setControls(controls);
  }, [controls, setControls]);
  useEffect(() => () => setControls(null), [setControls]);
}

/** Darkens the title bar while `dimmed` holds, as the page's own modal dialog darkens the page. */
export function useTitleBarDimmed(dimmed: boolean): void {
  const { holdDimmed } = useTitleBarSetters();
  useEffect(() => (dimmed ? holdDimmed() : undefined), [dimmed, holdDimmed]);
}
