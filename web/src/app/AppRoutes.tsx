import { lazy, Suspense, useEffect, type ComponentProps, type ReactNode } from 'react';
import { Route, Routes, useParams } from 'react-router';
import { lazyPage, PageLoading, usePageLoading } from '../components/lazy-page';
import { PageErrorBoundary } from '../components/PageErrorBoundary';
import { useAuth } from '../lib/auth/useAuth';
import { whenPaintedAndIdle } from '../lib/when-idle';
import { isOnboardingComplete } from '../features/onboarding/onboarding-state';
import { SignInPage } from './sign-in/SignInPage';
import { OAuthCallbackRoute } from './integrations/OAuthCallbackRoute';
import { ROOT_TARGET } from './first-route';
import { Redirect } from './Redirect';
import { RouteGuard } from './RouteGuard';

// The sign-in page is the first screen, drawn from the start-up script alone; the main page
// (the library and the frame around every tab) has a script of its own, fetched early (see
// usePreloadMainPage). Every other page loads its code when it is first opened.
const MainAppPage = lazyPage(() => import('./placeholder-pages').then((m) => m.MainAppPage));
const OnboardingPage = lazyPage(() =>
  import('./onboarding/OnboardingPage').then((m) => m.OnboardingPage),
);
const SharedByCodePage = lazyPage(() =>
  import('./share/SharedRecordingPage').then((m) => m.SharedByCodePage),
);
const SharedByTokenPage = lazyPage(() =>
  import('./share/SharedRecordingPage').then((m) => m.SharedByTokenPage),
);
const TasksTab = lazyPage(() => import('./tasks/TasksTab').then((m) => m.TasksTab));
const RecordingWorkspacePage = lazyPage(() =>
  import('./workspace/RecordingWorkspacePage').then((m) => m.RecordingWorkspacePage),
);

// Test pages exist only in the end-to-end build; other builds drop them entirely.
const E2eRoutes = import.meta.env.MODE === 'e2e' ? lazy(() => import('./e2e/E2eRoutes')) : null;

function Guarded({ children }: { children: ReactNode }) {
  return (
    <RouteGuard requireSetupComplete>
      <PageErrorBoundary>
        <Suspense fallback={<PageLoading />}>{children}</Suspense>
      </PageErrorBoundary>
    </RouteGuard>
  );
}

/** A page outside the guard: its own error boundary and loading state. */
function Unguarded({ children }: { children: ReactNode }) {
  return (
    <PageErrorBoundary>
      <Suspense fallback={<PageLoading />}>{children}</Suspense>
    </PageErrorBoundary>
  );
}

function ShortShareLink() {
  const { code } = useParams();
  return <Redirect to={code ? `/app/share/${code}` : '/app'} />;
}

/**
 * Fetches the main page's code before it is needed: at once for a user who finished
 * onboarding here (signing out clears that, so they are most likely still signed in, and
 * the fetch overlaps reading the sign-in state); otherwise once the sign-in page has
 * painted, or as soon as someone is signed in.
 */
function usePreloadMainPage() {
  const { user } = useAuth();
  useEffect(() => {
    if (isOnboardingComplete()) void MainAppPage.preload();
    else whenPaintedAndIdle(() => void MainAppPage.preload());
  }, []);
  useEffect(() => {
    if (user) void MainAppPage.preload();
  }, [user]);
}

/**
 * The main page once its code is there. Waiting here rather than in a Suspense boundary
 * lets the library appear the moment its code has arrived (React holds a page back behind
 * a fallback it has shown).
 */
function MainPage(props: ComponentProps<typeof MainAppPage>) {
  return usePageLoading(MainAppPage) ? <PageLoading /> : <MainAppPage {...props} />;
}

export function AppRoutes() {
  usePreloadMainPage();
  return (
    <Routes>
      <Route path="/" element={<Redirect to={ROOT_TARGET} />} />
      <Route path="/login" element={<SignInPage />} />
      <Route
        path="/onboarding"
        element={
          <RouteGuard>
            <Unguarded>
              <OnboardingPage />
            </Unguarded>
          </RouteGuard>
        }
      />
      <Route
        path="/app"
        element={
          <Guarded>
            <MainPage tab="home" />
          </Guarded>
        }
      />
      <Route
        path="/app/ask"
        element={
          <Guarded>
            <MainPage tab="ask" />
          </Guarded>
        }
      />
      <Route
        path="/app/ask/c/:sessionId"
        element={
          <Guarded>
            <MainPage tab="ask" />
          </Guarded>
        }
      />
      <Route
        path="/app/tasks"
        element={
          <Guarded>
            <MainPage tab="tasks">
              <TasksTab />
            </MainPage>
          </Guarded>
        }
      />
      <Route
        path="/app/settings"
        element={
          <Guarded>
            <MainPage tab="settings" />
          </Guarded>
        }
      />
      <Route
        path="/app/settings/*"
        element={
          <Guarded>
            <MainPage tab="settings" />
          </Guarded>
        }
      />
      <Route
        path="/app/recordings/:recordingId"
        element={
          <Guarded>
            <RecordingWorkspacePage />
          </Guarded>
        }
      />
      <Route path="/oauth/callback" element={<OAuthCallbackRoute />} />
      <Route
        path="/app/share/:code"
        element={
          <Unguarded>
            <SharedByCodePage />
          </Unguarded>
        }
      />
      <Route path="/s/:code?" element={<ShortShareLink />} />
      <Route
        path="/shared/recording"
        element={
          <Unguarded>
            <SharedByTokenPage />
          </Unguarded>
        }
      />
      {E2eRoutes && (
        <Route
          path="/e2e/*"
          element={
            <Guarded>
              <E2eRoutes />
            </Guarded>
          }
        />
      )}
      <Route path="*" element={null} />
    </Routes>
  );
}
