import { invoke } from '../host';

/** The running application's version, as the host reports it. */
export function getAppVersion(): Promise<string> {
  return invoke<string>('plugin:app|version', {});
}

export const getAppName = () => invoke<string>('plugin:app|name', {});
export const getAppIdentifier = () => invoke<string>('plugin:app|identifier', {});
export const getFrameworkVersion = () => invoke<string>('plugin:app|framework_version', {});
