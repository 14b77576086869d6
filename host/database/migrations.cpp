#include "host/database/migrations.h"

namespace host {

std::vector<fw::sql::Migration> database_migrations() {
  return {
      {1, "create_recordings_table", R"sql(CREATE TABLE IF NOT EXISTS recordings (
    id TEXT PRIMARY KEY,
    title TEXT,
    description TEXT,
    recording_at TEXT,
    created_at TEXT,
    duration INTEGER,
    folder_data TEXT,
    gradient_data TEXT,
    summarization_data TEXT,
    updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
CREATE INDEX IF NOT EXISTS recordings_recording_at_idx ON recordings(recording_at);
CREATE INDEX IF NOT EXISTS recordings_created_at_idx ON recordings(created_at);
)sql"},
      {2, "create_recording_details_table", R"sql(CREATE TABLE IF NOT EXISTS recording_details (
    recording_id TEXT PRIMARY KEY,
    data_json TEXT NOT NULL,
    updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
CREATE INDEX IF NOT EXISTS recording_details_updated_at_idx ON recording_details(updated_at);
)sql"},
      {3, "create_ask_tolvek_sessions_table", R"sql(CREATE TABLE IF NOT EXISTS ask_tolvek_sessions (
    id TEXT PRIMARY KEY,
    title TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    last_message_at TEXT,
    last_message_preview TEXT,
    last_message_role TEXT,
    message_count INTEGER,
    local_updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
CREATE INDEX IF NOT EXISTS ask_tolvek_sessions_updated_idx ON ask_tolvek_sessions(updated_at);
CREATE INDEX IF NOT EXISTS ask_tolvek_sessions_last_message_idx ON ask_tolvek_sessions(last_message_at);
)sql"},
      {4, "create_ask_tolvek_messages_table", R"sql(CREATE TABLE IF NOT EXISTS ask_tolvek_messages (
    id TEXT PRIMARY KEY,
    session_id TEXT NOT NULL,
    role TEXT NOT NULL,
    content TEXT NOT NULL,
    created_at TEXT,
    updated_at TEXT,
    error TEXT,
    source_recordings_json TEXT,
    source_tags_json TEXT,
    source_speakers_json TEXT,
    local_updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now')),
    FOREIGN KEY (session_id) REFERENCES ask_tolvek_sessions(id) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ask_tolvek_messages_session_idx ON ask_tolvek_messages(session_id);
CREATE INDEX IF NOT EXISTS ask_tolvek_messages_created_idx ON ask_tolvek_messages(created_at);
)sql"},
      {5, "add_has_summarization_flag_to_recordings",
       R"sql(ALTER TABLE recordings ADD COLUMN has_summarization INTEGER NOT NULL DEFAULT 0;
)sql"},
      {6, "create_meetings_table", R"sql(CREATE TABLE IF NOT EXISTS meetings (
    id TEXT PRIMARY KEY,
    summary TEXT,
    description TEXT,
    location TEXT,
    start_time TEXT,
    end_time TEXT,
    meeting_link TEXT,
    calendar_id TEXT,
    event_id TEXT,
    provider TEXT,
    is_call_event INTEGER,
    attendee_count INTEGER,
    metadata_json TEXT,
    classification_json TEXT,
    recording_json TEXT,
    created_at TEXT,
    updated_at TEXT,
    local_updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
CREATE INDEX IF NOT EXISTS meetings_start_time_idx ON meetings(start_time);
CREATE INDEX IF NOT EXISTS meetings_updated_at_idx ON meetings(updated_at);
)sql"},
      {7, "create_local_recordings_table", R"sql(CREATE TABLE IF NOT EXISTS local_recordings (
    id TEXT PRIMARY KEY,
    title TEXT,
    created_at TEXT NOT NULL,
    recording_at TEXT,
    duration INTEGER,
    size INTEGER,
    gradient_data TEXT,
    local_audio_path TEXT NOT NULL,
    mime_type TEXT,
    upload_status TEXT NOT NULL DEFAULT 'queued',
    upload_progress INTEGER DEFAULT 0,
    last_error TEXT,
    retry_count INTEGER DEFAULT 0,
    last_attempt INTEGER,
    user_id TEXT
);
CREATE INDEX IF NOT EXISTS local_recordings_created_at_idx ON local_recordings(created_at);
CREATE INDEX IF NOT EXISTS local_recordings_upload_status_idx ON local_recordings(upload_status);
)sql"},
      {8, "create_upload_queue_table", R"sql(CREATE TABLE IF NOT EXISTS upload_queue (
    id TEXT PRIMARY KEY,
    type TEXT NOT NULL,
    recording_id TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'pending',
    priority INTEGER DEFAULT 0,
    retry_count INTEGER DEFAULT 0,
    next_attempt_at INTEGER,
    last_error TEXT,
    payload_json TEXT NOT NULL,
    created_at INTEGER NOT NULL DEFAULT (strftime('%s','now')),
    updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
CREATE INDEX IF NOT EXISTS upload_queue_status_next_attempt_idx ON upload_queue(status, next_attempt_at);
CREATE INDEX IF NOT EXISTS upload_queue_recording_id_idx ON upload_queue(recording_id);
)sql"},
      {9, "create_unsynced_summary_edits_table", R"sql(CREATE TABLE IF NOT EXISTS unsynced_summary_edits (
    summarization_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    recording_id TEXT NOT NULL,
    markdown TEXT NOT NULL,
    updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now')),
    PRIMARY KEY (summarization_id, user_id)
);
CREATE INDEX IF NOT EXISTS unsynced_summary_edits_recording_idx ON unsynced_summary_edits(recording_id, user_id);
)sql"},
      // Which recording each spool folder became, written with the recording's outbox row:
      // audio still in a folder after its hand-off (a kill before the folder was removed) is
      // never handed on a second time, even once the upload is done and the row is gone.
      {10, "create_recording_hand_offs_table", R"sql(CREATE TABLE IF NOT EXISTS recording_hand_offs (
    session_id TEXT PRIMARY KEY,
    recording_id TEXT NOT NULL,
    handed_off_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
)sql"},
      // Audio files moved or written into local_recordings/ whose row is not committed yet,
      // noted before the file is placed and forgotten in the row's own transaction: a file
      // still named here at the next start was left by a kill or a failed write, and goes.
      {11, "create_uncommitted_audio_files_table", R"sql(CREATE TABLE IF NOT EXISTS uncommitted_audio_files (
    path TEXT PRIMARY KEY,
    placed_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
)sql"},
  };
}

}  // namespace host
