/* Meeting detection: the module's plain C interface.
 *
 * Threads: call every function on the thread that runs the GLib default
 * main context (the GTK main thread). Detection polls every 2.0 s from that
 * context, the first poll queued at once, and both callbacks run there,
 * inside a poll, never inside one of these functions.
 *
 * Memory: every char* returned is a new strdup() copy the caller releases
 * with free(); NULL means no value. Texts handed to a callback belong to the
 * module and are valid only until the callback returns. Texts passed in are
 * read during the call only. All texts are NUL-terminated UTF-8. */
#ifndef TOLVEK_MODULES_MEETING_DETECTION_H
#define TOLVEK_MODULES_MEETING_DETECTION_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* title and url may be NULL; platform and source never are. */
typedef void (*MeetingDetectedCallback)(const char* platform, const char* title, const char* url, const char* source);
typedef void (*MeetingEndedCallback)(void);

/* Starts polling, or keeps it running with these callbacks. Answers 1, or 0
 * (changing nothing) when onDetected is NULL. onEnded may be NULL. */
int32_t startMeetingDetection(MeetingDetectedCallback onDetected, MeetingEndedCallback onEnded);
/* Stops polling and forgets both callbacks; no end is reported. */
void stopMeetingDetection(void);
/* A whole detection now, without touching the running one: the meeting as
 * JSON ({"platform","title","url","bundleId","source"}, absent members left
 * out), or NULL when there is none. */
char* checkMeetingNow(void);
/* 1 while detection runs, else 0. */
int32_t isDetectingMeetings(void);
/* "Zoom" for "zoom" and so on; NULL for an unknown id or NULL. */
char* getPlatformDisplayName(const char* platform);
/* Turns the verbose log lines on (non-zero) or off; answers the previous
 * state as 1 or 0. */
int32_t setMeetingDetectionDebug(int32_t enabled);
/* Always the JSON array "[]". */
char* getAutomationDeniedBrowsers(void);

#ifdef __cplusplus
}
#endif

#endif
