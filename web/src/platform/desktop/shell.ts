// The system browser, mail or phone program for an http, https, mailto or tel address (plugin:shell).
import { invoke } from '../host';

export async function open(address: string): Promise<void> {
  await invoke('plugin:shell|open', { path: address });
}
