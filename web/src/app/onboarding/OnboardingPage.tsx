// "/onboarding": leads a newly signed-in desktop user through the permissions the app
// needs on this platform and records that onboarding is done. A browser needs none.
import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { analytics } from '../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../lib/analytics/events';
import { isDesktop } from '../../platform/host';
import { useAuth } from '../../lib/auth/useAuth';
import {
  requiredPermissions,
  usePermissions,
  type PermissionType,
} from '../../features/permissions/hooks/usePermissions';
import { WindowControlsStrip } from '../../features/titlebar/components/WindowControlsStrip';
import { UpdateCard } from '../../features/updater/components/UpdateCard';
import {
  isOnboardingComplete,
  markOnboardingComplete,
} from '../../features/onboarding/onboarding-state';
import { Redirect } from '../Redirect';
import { PermissionRow } from './PermissionRow';

const SILENT_CHECK_DELAY_MS = 500;

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export function OnboardingPage() {
  const desktop = isDesktop();
  const navigate = useNavigate();
  const { user } = useAuth();
  const { permissions, platform, loading, checkPermission, requestPermission, openSettings } =
    usePermissions();
  const [ready, setReady] = useState(false);
  const started = useRef(false);

  // A platform that could not be read counts as a desktop without macOS's extra steps.
  const platformName = platform?.name;
  const steps = requiredPermissions(platformName);
  const stepsKey = steps.join(',');
  const allGranted = steps.every((type) => permissions[type].status === 'granted');

  useEffect(() => {
    if (!desktop || loading) return;
    let active = true;
    if (!started.current) {
      started.current = true;
      analytics.trackOnboarding(AnalyticsEvents.ONBOARDING_STARTED, {
        total_steps: platformName === 'macos' ? 2 : 1,
      });
    }
    const types = stepsKey.split(',').filter(Boolean) as PermissionType[];
    void Promise.allSettled(types.map((type) => checkPermission(type, true))).then(() => {
      if (active) setReady(true);
    });
    return () => {
      active = false;
    };
  }, [desktop, loading, platformName, stepsKey, checkPermission]);

  if (!desktop) return <Redirect to="/app" />;
  if (!user || loading || !ready) return null;
  if (allGranted && isOnboardingComplete()) return <Redirect to="/app" />;

  const choose = async (type: PermissionType) => {
    if (permissions[type].status === 'granted') {
      // Granted already: the user may want to take it back in the system's settings.
      analytics.trackPermission(AnalyticsEvents.PERMISSION_SETTINGS_OPENED, {
        permission_type: type,
        status: 'granted',
      });
      try {
        await openSettings(type, 'granted');
      } catch (cause) {
        console.error(`Failed to open settings for ${type}:`, cause);
      }
      return;
    }
    analytics.trackPermission(AnalyticsEvents.PERMISSION_REQUESTED, { permission_type: type });
    try {
      const answer = await checkPermission(type);
      if (answer.requires_settings) {
        analytics.trackPermission(AnalyticsEvents.PERMISSION_SETTINGS_OPENED, {
          permission_type: type,
          status: answer.status,
        });
        await openSettings(type, answer.status);
      } else if (answer.can_request) {
        await requestPermission(type, answer.status);
        await wait(SILENT_CHECK_DELAY_MS);
        const after = await checkPermission(type, true);
        if (after.status === 'granted' || after.status === 'denied') {
          analytics.trackPermission(
            after.status === 'granted'
              ? AnalyticsEvents.PERMISSION_GRANTED
              : AnalyticsEvents.PERMISSION_DENIED,
            { permission_type: type, status: after.status },
          );
        }
      }
    } catch (cause) {
      console.error(`Failed to request ${type}:`, cause);
    }
  };

  const finish = () => {
    analytics.trackOnboarding(AnalyticsEvents.ONBOARDING_COMPLETED, {
      permissions_granted: steps.filter((type) => permissions[type].status === 'granted'),
      permissions_denied: steps.filter((type) => permissions[type].status !== 'granted'),
    });
    markOnboardingComplete();
    void navigate('/app');
  };

  return (
    <main
      data-page="onboarding"
      className="relative flex h-full flex-col overflow-hidden bg-[radial-gradient(120%_90%_at_50%_0%,#FFFFFF_0%,#F4F1EC_55%,#ECE6DD_100%)]"
    >
      <WindowControlsStrip />
      <div
        aria-hidden
        className="pointer-events-none absolute -bottom-56 left-1/2 h-[360px] w-[1100px] -translate-x-1/2 rounded-[50%] bg-[radial-gradient(closest-side,rgba(255,183,112,0.55),rgba(255,140,90,0.25)_55%,transparent)] blur-2xl"
      />
      <div className="relative flex min-h-0 flex-1 items-center justify-center overflow-y-auto px-6 pb-16">
        <section className="flex w-[520px] max-w-full flex-col">
          <h1 className="font-serif text-[40px] leading-tight text-neutral-900">
            Let&apos;s set things up for you!
          </h1>
          <p className="mt-3 text-[15px] leading-relaxed text-neutral-600">
            Tolvek works best when it can listen, assist, and understand what&apos;s happening
            around you.
          </p>
          <div className="mt-8 flex flex-col gap-3">
            {steps.map((type) => (
              <PermissionRow
                key={type}
                type={type}
                state={permissions[type]}
                onChoose={() => void choose(type)}
              />
            ))}
          </div>
          <div className="mt-8 flex justify-end">
            <button
              type="button"
              disabled={!allGranted}
              onClick={finish}
              className="rounded-full bg-neutral-900 px-6 py-3 text-sm font-medium text-white transition-colors hover:bg-neutral-800 disabled:cursor-not-allowed disabled:bg-neutral-300 disabled:text-neutral-500"
            >
              Awesome! Go next.
            </button>
          </div>
        </section>
      </div>
      <UpdateCard />
    </main>
  );
}
