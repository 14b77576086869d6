// The provider's way back: finished only once the signed-in user is known.
import { OAuthCallbackPage } from '../../features/integrations/components/OAuthCallbackPage';
import { useAuth } from '../../lib/auth/useAuth';

export function OAuthCallbackRoute() {
  const { loading } = useAuth();
  return <OAuthCallbackPage signInLoaded={!loading} />;
}
