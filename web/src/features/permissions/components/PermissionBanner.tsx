// On the library, while permissions the app cannot record without are missing: one button
// per permission, which asks for it (or opens the system settings when only they can).
import { useEffect, useRef } from 'react';
import { isDesktop } from '../../../platform/host';
import { PERMISSION_CATALOGUE } from '../catalogue';
import { usePermissions, type PermissionType } from '../hooks/usePermissions';

const CHECKED_ON_MOUNT: PermissionType[] = ['microphone', 'screenrecording', 'accessibility'];

export function PermissionBanner() {
  const {
    permissions,
    platform,
    checkPermission,
    requestPermission,
    openSettings,
    getMissingCriticalPermissions,
  } = usePermissions();
  const desktop = isDesktop();
  const platformName = platform?.name;

  // Once the platform is known, the statuses are refreshed quietly, one after the other.
  const checked = useRef(false);
  useEffect(() => {
    if (!desktop || !platformName || checked.current) return;
    checked.current = true;
    void (async () => {
      for (const type of CHECKED_ON_MOUNT) {
        if (type === 'screenrecording' && platformName !== 'macos') continue;
        await checkPermission(type, true).catch((cause: unknown) =>
          console.error(`Failed to check ${type}:`, cause),
        );
      }
    })();
  }, [desktop, platformName, checkPermission]);

  if (!desktop) return null;
  const missing = getMissingCriticalPermissions();
  if (missing.length === 0) return null;

  const ask = async (type: PermissionType) => {
    const before = permissions[type].status;
    try {
      const result = await checkPermission(type);
      if (result.requires_settings) await openSettings(type, before);
      else if (result.can_request) await requestPermission(type, before);
    } catch (cause) {
      console.error(`Failed to request ${type}:`, cause);
    }
  };

  return (
    <div aria-label="Missing permissions" className="mb-5 flex flex-col gap-2">
      {missing.map((type) => {
        const info = PERMISSION_CATALOGUE[type];
        const state = permissions[type];
        return (
          <button
            key={type}
            type="button"
            disabled={state.isRequesting}
            onClick={() => void ask(type)}
            className="flex items-start gap-3 rounded-xl border border-[#FCD34D] bg-[#FFFBEB] px-4 py-3 text-left hover:bg-[#FEF3C7] disabled:cursor-wait"
          >
            {state.isRequesting && (
              <span className="mt-0.5 h-4 w-4 shrink-0 animate-spin rounded-full border-2 border-[#FCD34D] border-t-[#B45309]" />
            )}
            <span className="min-w-0">
              <span className="block text-[13px] font-semibold text-[#92400E]">
                {info.displayName}
              </span>
              <span className="block text-[12px] text-[#B45309]">{info.description}</span>
              {state.isRequesting && state.status === 'denied' && platformName === 'macos' && (
                <span className="mt-1 block text-[12px] text-[#B45309]">
                  App restart may be required after granting permission
                </span>
              )}
            </span>
          </button>
        );
      })}
    </div>
  );
}
