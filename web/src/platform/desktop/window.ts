// This page's window (plugin:window): the title bar's controls and the
// window's own events (size, focus, files dragged onto it).
import { currentWindowLabel, invoke, listen, type UnlistenFn } from '../host';

export interface Position {
  x: number;
  y: number;
}

export type DragDropEvent =
  | { type: 'enter'; position: Position }
  | { type: 'over'; position: Position }
  | { type: 'drop'; paths: string[]; position: Position }
  | { type: 'leave' };

export class AppWindow {
  readonly label: string;

  constructor(label: string) {
    this.label = label;
  }

  private call<T = void>(command: string, values: Record<string, unknown> = {}): Promise<T> {
    return invoke<T>(`plugin:window|${command}`, { label: this.label, ...values });
  }

  show = () => this.call('show');
  hide = () => this.call('hide');
  /** Asks the window to close, as its close button does; the app may keep it (the main window hides). */
  close = () => this.call('close');
  minimize = () => this.call('minimize');
  maximize = () => this.call('maximize');
  unmaximize = () => this.call('unmaximize');
  toggleMaximize = () => this.call('internal_toggle_maximize');
  setFocus = () => this.call('set_focus');
  /** Moves the window with the pointer; call it from a press on the page's own title bar. */
  startDragging = () => this.call('start_dragging');
  setFullscreen = (value: boolean) => this.call('set_fullscreen', { value });
  setSize = (width: number, height: number) => this.call('set_size', { width, height });
  isMaximized = () => this.call<boolean>('is_maximized');
  isMinimized = () => this.call<boolean>('is_minimized');
  isFullscreen = () => this.call<boolean>('is_fullscreen');
  isVisible = () => this.call<boolean>('is_visible');
  isFocused = () => this.call<boolean>('is_focused');
  innerSize = () => this.call<{ width: number; height: number }>('inner_size');
  /** The window's top-left corner on the screen, in physical pixels. */
  outerPosition = () => this.call<Position>('outer_position');
  scaleFactor = () => this.call<number>('scale_factor');

  /** Only this page's window reports its events to it. */
  onResized(handler: (size: { width: number; height: number }) => void): Promise<UnlistenFn> {
    return listen('window://resized', handler);
  }

  async onFocusChanged(handler: (focused: boolean) => void): Promise<UnlistenFn> {
    const stops = await Promise.all([
      listen('window://focus', () => handler(true)),
      listen('window://blur', () => handler(false)),
    ]);
    return async () => {
      await Promise.all(stops.map((stop) => stop()));
    };
  }

  /** Files dragged onto the window; their paths come with the drop (and may then be read through ./fs). */
  async onDragDropEvent(handler: (event: DragDropEvent) => void): Promise<UnlistenFn> {
    const stops = await Promise.all([
      listen<{ position: Position }>('window://drag-enter', ({ position }) =>
        handler({ type: 'enter', position }),
      ),
      listen<{ position: Position }>('window://drag-over', ({ position }) =>
        handler({ type: 'over', position }),
      ),
      listen<{ paths: string[]; position: Position }>('window://drag-drop', ({ paths, position }) =>
        handler({ type: 'drop', paths, position }),
      ),
      listen('window://drag-leave', () => handler({ type: 'leave' })),
    ]);
    return async () => {
      await Promise.all(stops.map((stop) => stop()));
    };
  }
}

/** A window's top-left corner in logical pixels, and the scale factor it was read at. */
export interface LogicalPlacement extends Position {
  scale: number;
}

/**
 * This window's place on the screen in logical pixels: the host's outer position over its
 * scale factor, or, when the host cannot tell, the web view's own idea of where it is.
 */
export async function currentWindowPlacement(): Promise<LogicalPlacement> {
  const window = getCurrentWindow();
  try {
    const [position, scale] = await Promise.all([window.outerPosition(), window.scaleFactor()]);
    return { x: position.x / scale, y: position.y / scale, scale };
  } catch (cause) {
    const page = globalThis.window;
    if (typeof page?.screenX !== 'number') throw cause;
    return { x: page.screenX, y: page.screenY, scale: page.devicePixelRatio || 1 };
  }
}

export function getCurrentWindow(): AppWindow {
  return new AppWindow(currentWindowLabel());
}

/**
 * The main window entering (true) or leaving (false) full screen, as the host reports it
 * to every window; one change may be reported more than once.
 */
export function onFullscreenChanged(handler: (fullscreen: boolean) => void): Promise<UnlistenFn> {
  return listen<boolean>('fullscreen-changed', handler);
}
