// End-to-end builds only: pages that exercise the frame before the real pages exist.
import { useEffect, useState } from 'react';
import { Route, Routes, useSearchParams } from 'react-router';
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

export default function E2eRoutes() {
  return (
    <Routes>
      <Route path="crash" element={<Crash />} />
      <Route path="request" element={<Request />} />
    </Routes>
  );
}
