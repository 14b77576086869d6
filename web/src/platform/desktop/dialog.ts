// The host's file pickers and message boxes (plugin:dialog), shown over this
// window. A picked path may be read and written through ./fs for the rest of
// the session, from this window.
import { invoke } from '../host';
import { args } from './args';
import { downloadDir } from './path';

export interface DialogFilter {
  name: string;
  /** Without the dot: ["mp3", "wav"]. */
  extensions: string[];
}

export interface OpenDialogOptions {
  title?: string;
  filters?: DialogFilter[];
  defaultPath?: string;
  multiple?: boolean;
  directory?: boolean;
  /** A picked folder grants everything below it too. */
  recursive?: boolean;
}

export interface SaveDialogOptions {
  title?: string;
  filters?: DialogFilter[];
  defaultPath?: string;
}

export type MessageKind = 'info' | 'warning' | 'error';

/** The picked path, the paths when `multiple` is set, or null when cancelled. */
export function open(options: OpenDialogOptions & { multiple: true }): Promise<string[] | null>;
export function open(options?: OpenDialogOptions): Promise<string | null>;
export function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return invoke<string | string[] | null>('plugin:dialog|open', args({ ...options }));
}

declare global {
  interface TolvekE2eHooks {
    /** End-to-end builds: the path the save dialog answers with (null: cancelled). */
    saveDialogAnswer?: string | null;
    /** End-to-end builds: what the last save dialog was opened with. */
    saveDialogAsked?: SaveDialogOptions;
  }
  interface Window {
    __TOLVEK_E2E__?: TolvekE2eHooks;
  }
}

/** A bare suggested name is offered in the user's Downloads folder, where saved things go. */
async function inDownloads(defaultPath: string | undefined): Promise<string | undefined> {
  if (defaultPath === undefined || defaultPath.includes('/')) return defaultPath;
  try {
    return `${(await downloadDir()).replace(/\/+$/, '')}/${defaultPath}`;
  } catch (cause) {
    console.warn('[dialog] No Downloads folder to suggest:', cause);
    return defaultPath;
  }
}

export async function save(options: SaveDialogOptions = {}): Promise<string | null> {
  const asked = { ...options, defaultPath: await inDownloads(options.defaultPath) };
  // No test can drive the system's own save dialog: end-to-end builds take the answer
  // the test put on the page, and every other build drops this branch.
  if (import.meta.env.MODE === 'e2e' && window.__TOLVEK_E2E__) {
    window.__TOLVEK_E2E__.saveDialogAsked = asked;
    const answer = window.__TOLVEK_E2E__.saveDialogAnswer;
    if (answer !== undefined) return answer;
  }
  return invoke<string | null>('plugin:dialog|save', args(asked));
}

export async function message(
  text: string,
  options: { title?: string; kind?: MessageKind; okLabel?: string } = {},
): Promise<void> {
  await invoke('plugin:dialog|message', args({ message: text, ...options }));
}

/** True when the user answers yes. */
export function ask(
  text: string,
  options: { title?: string; kind?: MessageKind; yesLabel?: string; noLabel?: string } = {},
): Promise<boolean> {
  return invoke<boolean>('plugin:dialog|ask', args({ message: text, ...options }));
}

/** True when the user confirms. */
export function confirm(
  text: string,
  options: { title?: string; kind?: MessageKind; okLabel?: string; cancelLabel?: string } = {},
): Promise<boolean> {
  return invoke<boolean>('plugin:dialog|confirm', args({ message: text, ...options }));
}
