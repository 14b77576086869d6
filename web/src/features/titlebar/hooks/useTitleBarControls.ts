import { createContext, useContext, useEffect, type ReactNode } from 'react';

export interface TitleBarControlsContextValue {
  /** A page's own content for the right of the title bar, or nothing. */
  controls: ReactNode;
  setControls: (controls: ReactNode) => void;
  /** A page's modal dialog is open: the title bar darkens under it. */
  dimmed: boolean;
  setDimmed: (dimmed: boolean) => void;
  /** Keeps the sidebar section of the title bar white. */
  forceWhiteBg: boolean;
  setForceWhiteBg: (white: boolean) => void;
}

export const TitleBarControlsContext = createContext<TitleBarControlsContextValue | null>(null);

export function useTitleBarControlsContext(): TitleBarControlsContextValue {
  const value = useContext(TitleBarControlsContext);
  if (!value)
    throw new Error('useTitleBarControlsContext must be used within a TitleBarControlsProvider');
  return value;
}

/** Shows `controls` in the title bar while the calling page is displayed. */
export function useTitleBarControls(controls: ReactNode): void {
  const { setControls } = useTitleBarControlsContext();
  useEffect(() => {
    setControls(controls);
  }, [controls, setControls]);
  useEffect(() => () => setControls(null), [setControls]);
}
