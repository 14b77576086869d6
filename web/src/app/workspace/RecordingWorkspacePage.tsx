// The route /app/recordings/:recordingId: the shared sidebar beside one recording's
// workspace. A new id starts a fresh workspace; the query caches keep what was loaded.
import { useParams } from 'react-router';
import { MainAppPage } from '../placeholder-pages';
import { RecordingWorkspace } from './RecordingWorkspace';

export function RecordingWorkspacePage() {
  const { recordingId } = useParams();
  return (
    <MainAppPage tab="recording">
      <RecordingWorkspace key={recordingId ?? ''} recordingId={recordingId} />
    </MainAppPage>
  );
}
