// The top strip of pages drawn without the title bar (sign-in, onboarding): the window
// controls at its left, and the rest of it moves the window, since the window has no
// system title bar to do so.
import { isDesktop } from '../../../platform/host';
import { useWindowDrag } from '../hooks/useWindowDrag';
import { useMaximized } from '../hooks/useWindowState';
import { WindowControls } from './WindowControls';

export function WindowControlsStrip({ className = '' }: { className?: string }) {
  const onDragPress = useWindowDrag(useMaximized());
  if (!isDesktop()) return null;
  return (
    <div
      className={`flex h-[50px] shrink-0 items-center px-5 ${className}`}
      onMouseDown={onDragPress}
    >
      <WindowControls />
    </div>
  );
}
