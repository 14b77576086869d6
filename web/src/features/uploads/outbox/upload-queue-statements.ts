// The upload queue's statements. Kept apart, without imports, so that the outbox
// benchmark sends the very same texts through the bridge.
export const UploadQueueStatements = {
  countActive:
    "SELECT COUNT(*) as count FROM upload_queue WHERE recording_id = $1 AND status IN ('pending', 'processing')",
  insert:
    'INSERT INTO upload_queue (id, type, recording_id, status, priority, retry_count, next_attempt_at, ' +
    'last_error, payload_json, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)',
  due:
    "SELECT * FROM upload_queue WHERE status = 'pending' AND (next_attempt_at IS NULL OR next_attempt_at <= $1) " +
    'ORDER BY priority DESC, next_attempt_at ASC, created_at ASC LIMIT $2',
  // The same, only for operations of one user (a payload that does not parse belongs to nobody).
  dueForUser:
    "SELECT * FROM upload_queue WHERE status = 'pending' AND (next_attempt_at IS NULL OR next_attempt_at <= $1) " +
    "AND CASE WHEN json_valid(payload_json) THEN json_extract(payload_json, '$.userId') END = $3 " +
    'ORDER BY priority DESC, next_attempt_at ASC, created_at ASC LIMIT $2',
  latestForRecording:
    'SELECT * FROM upload_queue WHERE recording_id = $1 ORDER BY created_at DESC LIMIT 1',
  markProcessing: "UPDATE upload_queue SET status = 'processing', updated_at = $1 WHERE id = $2",
  markForRetry:
    'UPDATE upload_queue SET status = $1, last_error = $2, retry_count = $3, next_attempt_at = $4, updated_at = $5 WHERE id = $6',
  markFailed:
    "UPDATE upload_queue SET status = 'failed', last_error = $1, next_attempt_at = NULL, updated_at = $2 WHERE id = $3",
  remove: 'DELETE FROM upload_queue WHERE id = $1',
  removeForRecording: 'DELETE FROM upload_queue WHERE recording_id = $1',
  resetForRetry:
    "UPDATE upload_queue SET status = 'pending', next_attempt_at = $1, last_error = NULL, updated_at = $2 WHERE id = $3",
  makeReady:
    "UPDATE upload_queue SET next_attempt_at = $1, updated_at = $2 WHERE status = 'pending' AND next_attempt_at > $3",
  recoverStuck:
    "UPDATE upload_queue SET status = 'pending', next_attempt_at = $1, updated_at = $2 WHERE status = 'processing'",
} as const;
