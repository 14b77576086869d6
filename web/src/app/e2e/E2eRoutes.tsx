// End-to-end builds only: pages that exercise the frame before the real pages exist.
import { useEffect, useState } from 'react';
import { Route, Routes, useParams, useSearchParams } from 'react-router';
import { useRecordingDetail } from '../../features/library/hooks/useRecordingDetail';
import { TranscriptTab } from '../../features/transcript/components/TranscriptTab';
import { networkRequester } from '../../lib/api/network-requester';
import { toastError } from '../../lib/toast';

function Crash(): never {
  throw new Error('Deliberate render failure');
}

/** GETs ?path= through the API client; a failure reaches the user as a toast. */
function Request() {
  const [params] = useSearchParams();
  const path = params.get('path') ?? '/api/v1/organization/current';
  const [result, setResult] = useState<string>('pending');
  useEffect(() => {
    networkRequester
      .get(path)
      .then((response) => setResult(JSON.stringify(response.data)))
      .catch((cause: unknown) => {
        const message = cause instanceof Error ? cause.message : String(cause);
        setResult(`error: ${message}`);
        toastError(message);
      });
  }, [path]);
  return <pre data-testid="result">{result}</pre>;
}

/** One recording's transcript tab on its own, as the workspace shows it. */
function Transcript() {
  const { recordingId } = useParams();
  const detail = useRecordingDetail(recordingId);
  return (
    <main data-page="e2e-transcript" className="h-full overflow-y-auto">
      <TranscriptTab recordingId={recordingId} detail={detail.data} processing={detail.isPolling} />
    </main>
  );
}

export default function E2eRoutes() {
  return (
    <Routes>
      <Route path="crash" element={<Crash />} />
      <Route path="request" element={<Request />} />
      <Route path="transcript/:recordingId" element={<Transcript />} />
    </Routes>
  );
}
