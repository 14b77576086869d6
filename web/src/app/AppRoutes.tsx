import { lazy, Suspense, type ReactNode } from 'react';
import { Navigate, Route, Routes, useParams } from 'react-router';
import { PageErrorBoundary } from '../components/PageErrorBoundary';
import { SignInPage } from './sign-in/SignInPage';
import { OnboardingPage } from './onboarding/OnboardingPage';
import { OAuthCallbackRoute } from './integrations/OAuthCallbackRoute';
import { MainAppPage } from './placeholder-pages';
import { RouteGuard } from './RouteGuard';
import { SharedByCodePage, SharedByTokenPage } from './share/SharedRecordingPage';
import { TasksTab } from './tasks/TasksTab';
import { RecordingWorkspacePage } from './workspace/RecordingWorkspacePage';

// Test pages exist only in the end-to-end build; other builds drop them entirely.
const E2eRoutes = import.meta.env.MODE === 'e2e' ? lazy(() => import('./e2e/E2eRoutes')) : null;

function Guarded({ children }: { children: ReactNode }) {
  return (
    <RouteGuard requireSetupComplete>
      <PageErrorBoundary>{children}</PageErrorBoundary>
    </RouteGuard>
  );
}

function ShortShareLink() {
  const { code } = useParams();
  return <Navigate to={code ? `/app/share/${code}` : '/app'} replace />;
}

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/" element={<Navigate to="/login" replace />} />
      <Route path="/login" element={<SignInPage />} />
      <Route
        path="/onboarding"
        element={
          <RouteGuard>
            <OnboardingPage />
          </RouteGuard>
        }
      />
      <Route
        path="/app"
        element={
          <Guarded>
            <MainAppPage tab="home" />
          </Guarded>
        }
      />
      <Route
        path="/app/ask"
        element={
          <Guarded>
            <MainAppPage tab="ask" />
          </Guarded>
        }
      />
      <Route
        path="/app/ask/c/:sessionId"
        element={
          <Guarded>
            <MainAppPage tab="ask" />
          </Guarded>
        }
      />
      <Route
        path="/app/tasks"
        element={
          <Guarded>
            <MainAppPage tab="tasks">
              <TasksTab />
            </MainAppPage>
          </Guarded>
        }
      />
      <Route
        path="/app/settings"
        element={
          <Guarded>
            <MainAppPage tab="settings" />
          </Guarded>
        }
      />
      <Route
        path="/app/settings/*"
        element={
          <Guarded>
            <MainAppPage tab="settings" />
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
      <Route path="/app/share/:code" element={<SharedByCodePage />} />
      <Route path="/s/:code?" element={<ShortShareLink />} />
      <Route path="/shared/recording" element={<SharedByTokenPage />} />
      {E2eRoutes && (
        <Route
          path="/e2e/*"
          element={
            <Guarded>
              <Suspense fallback={null}>
                <E2eRoutes />
              </Suspense>
            </Guarded>
          }
        />
      )}
      <Route path="*" element={null} />
    </Routes>
  );
}
