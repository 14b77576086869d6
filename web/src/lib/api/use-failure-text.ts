// A query's failure as the user is told it. Asking again clears a query's own error while
// the new try runs, so a list asked for again every few seconds would flick between its
// message and a loading placeholder, and anything timed from the failure would start over
// at each try: the last failure stays said until an answer comes instead.
import { useState } from 'react';
import { serviceFailureText } from './service-failure-text';

interface QueryAnswers {
  error: unknown;
  errorUpdatedAt: number;
  dataUpdatedAt: number;
}

/** The text of the query's last failure while no answer has come since; null otherwise. */
export function useFailureText(query: QueryAnswers): string | null {
  const [lastError, setLastError] = useState<unknown>(null);
  if (query.error && query.error !== lastError) setLastError(query.error);
  if (!lastAnswerFailed(query)) return null;
  const failure = query.error ?? lastError;
  return failure ? serviceFailureText(failure) : null;
}

/** True from a failure until an answer comes, also while the query is asked again. */
export function lastAnswerFailed(query: QueryAnswers): boolean {
  return query.errorUpdatedAt > query.dataUpdatedAt;
}
