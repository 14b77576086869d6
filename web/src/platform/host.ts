// The one boundary between the interface and the native host. The host injects
// its global before any script runs, so its presence at load decides, once, whether
// this page runs on the desktop or in an ordinary browser.
import type { HostBridge, UnlistenFn } from './bridge';
import { createBrowserBridge } from './browser';
import { createDesktopBridge } from './desktop';
import type { HostCommandArgList, HostCommandName, HostCommandResult } from './host-commands';
import type { HostEventName } from './host-events';

export { HostError, HostUnavailableError } from './errors';
export type { UnlistenFn };
export type { HostEventName, HostEventPayload } from './host-events';

const hostGlobal = typeof window === 'undefined' ? undefined : window.__TOLVEK__;
const bridge: HostBridge = hostGlobal ? createDesktopBridge(hostGlobal) : createBrowserBridge();

/** True inside the desktop app, false in a browser. */
export function isDesktop(): boolean {
  return bridge.desktop;
}

/** This window's label: "main", "overlay", "notification", "popup" or "auto_record_popup"; "main" in a browser. */
export function currentWindowLabel(): string {
  return bridge.windowLabel;
}

/** A plugin's command, "plugin:<plugin>|<command>"; its wrapper in platform/desktop names its types. */
export type PluginCommand = `plugin:${string}|${string}`;

/**
 * Runs a host command: an application command of the contract, typed by host-commands.ts, or
 * a plugin's command. Rejects with HostError carrying the host's text, or with
 * HostUnavailableError in a browser.
 */
export function invoke<C extends HostCommandName>(
  cmd: C,
  ...args: HostCommandArgList<C>
): Promise<HostCommandResult<C>>;
export function invoke<T>(cmd: PluginCommand, args?: Record<string, unknown>): Promise<T>;
export function invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown> {
  return bridge.invoke(cmd, args);
}

/** Calls `handler` for each `event` until the returned function is called. */
export function listen<T>(
  event: HostEventName,
  handler: (payload: T) => void,
): Promise<UnlistenFn> {
  return bridge.listen(event, handler);
}

/** Sends an event to every window, this one included. */
export function emit(event: HostEventName, payload?: unknown): Promise<void> {
  return bridge.emit(event, payload);
}

/** Sends an event to one window; in a browser only "main" exists. */
export function emitTo(label: string, event: HostEventName, payload?: unknown): Promise<void> {
  return bridge.emitTo(label, event, payload);
}

/** Tells the host this page listens now; it holds the window's events until then. */
export function ready(): void {
  bridge.ready();
}
