import { invoke } from '../host';

/** The running application's version, as the host reports it. */
export function getAppVersion(): Promise<string> {
  return invoke<string>('plugin:app|version', {});
}
