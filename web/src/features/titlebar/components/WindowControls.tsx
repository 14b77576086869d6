// The three round window buttons. The host draws no title bar on the main window, so
// these are how the user closes (the host then hides the window), minimises it and
// takes it in and out of full screen.
import { Maximize2, Minimize2, Minus, X, type LucideIcon } from 'lucide-react';
import type { MouseEvent } from 'react';
import { getCurrentWindow } from '../../../platform/desktop/window';
import { useFullscreen } from '../hooks/useWindowState';

interface Light {
  label: string;
  color: string;
  Symbol: LucideIcon;
  act: () => Promise<void>;
  failure: string;
}

// A press here must never start moving the window.
const keepFromDrag = (event: MouseEvent) => event.stopPropagation();

export function WindowControls({ className = '' }: { className?: string }) {
  const fullscreen = useFullscreen();
  const appWindow = getCurrentWindow();
  const lights: Light[] = [
    {
      label: 'Close',
      color: '#FF5F57',
      Symbol: X,
      act: appWindow.close,
      failure: '[TrafficLights] Close failed:',
    },
    {
      label: 'Minimize',
      color: '#FEBC2E',
      Symbol: Minus,
      act: appWindow.minimize,
      failure: '[TrafficLights] Minimize failed:',
    },
    {
      label: fullscreen ? 'Exit Full Screen' : 'Enter Full Screen',
      color: '#28C840',
      Symbol: fullscreen ? Minimize2 : Maximize2,
      act: () => appWindow.setFullscreen(!fullscreen),
      failure: '[TrafficLights] Fullscreen toggle failed:',
    },
  ];
  return (
    <div
      data-no-drag
      className={`group flex items-center gap-2 ${className}`}
      onMouseDown={keepFromDrag}
      onDoubleClick={keepFromDrag}
    >
      {lights.map(({ label, color, Symbol, act, failure }) => (
        <button
          key={color}
          type="button"
          aria-label={label}
          title={label}
          onClick={() => {
            act().catch((cause: unknown) => console.error(failure, cause));
          }}
          className="flex h-3 w-3 items-center justify-center rounded-full shadow-[inset_0_0_0_0.5px_rgba(0,0,0,0.12)] outline-none focus-visible:ring-2 focus-visible:ring-neutral-400"
          style={{ backgroundColor: color }}
        >
          <Symbol
            aria-hidden
            strokeWidth={3}
            className="h-2 w-2 opacity-0 transition-opacity group-hover:opacity-100"
            style={{ color: 'rgba(0,0,0,0.5)' }}
          />
        </button>
      ))}
    </div>
  );
}
