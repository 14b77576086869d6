import { invoke } from '../host';

/** Restarts the application (the process plugin starts the installed version). */
export function restartApp(): Promise<void> {
  return invoke('plugin:process|restart', {});
}
