// Restarts the app so that the installed update runs. Nothing in a browser.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { restartApp } from '../../../platform/desktop/process';
import { isDesktop } from '../../../platform/host';

export async function relaunchToApplyUpdate(): Promise<void> {
  if (!isDesktop()) return;
  console.log('[OTA] Relaunching app to apply update...');
  await restartApp();
}

export const relaunchToApplyUpdateMutation = mutationOptions({
  mutationKey: ['updater', 'relaunch'],
  // A host call: it answers (or fails) by itself whether or not the network is up.
  networkMode: 'always',
  mutationFn: () => relaunchToApplyUpdate(),
});

export function useRelaunchToApplyUpdate() {
  return useMutation(relaunchToApplyUpdateMutation);
}
