// The personal library list: the service's pages with their local copy, joined by the
// signed-in user's recordings still in the upload outbox.
import { useServerRecordings } from '../../features/library/hooks/useServerRecordings';
import { useOutboxRecordings } from '../../features/uploads/hooks/useOutboxRecordings';

export function useRecordingsQuery(
  userId: string | undefined,
  { enableRemote = true }: { enableRemote?: boolean } = {},
) {
  const { localRecordings, refreshLocalRecordings } = useOutboxRecordings(userId);
  const server = useServerRecordings(userId, { enableRemote, localOnly: localRecordings });
  return { ...server, localRecordings, refreshLocalRecordings };
}
