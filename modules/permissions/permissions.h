/* Permission probes: what the system allows this process (microphone, screen
 * content, other applications' windows) and the prompts that ask the user.
 * Plain C; every function may be called on any thread, keeps no state and
 * always returns one of the codes listed with it.
 *
 * Two functions wait for an answer: requestMicrophonePermission for at most
 * 10 seconds and checkScreenRecordingPermission for at most 5 seconds. The
 * others return promptly. */
#ifndef TOLVEK_MODULES_PERMISSIONS_H
#define TOLVEK_MODULES_PERMISSIONS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0 not determined, 1 denied, 2 granted, 3 restricted. */
int32_t checkMicrophonePermission(void);
/* 2 granted, 1 refused, 0 no answer within 10 seconds (a later answer is not reported). */
int32_t requestMicrophonePermission(void);
/* 2 screen content available, 1 not available, 0 no answer within 5 seconds. */
int32_t checkScreenRecordingPermission(void);
/* 2 granted, 1 not granted; does not wait for the user. */
int32_t requestScreenRecordingPermission(void);
/* 2 trusted, 1 not trusted. */
int32_t checkAccessibilityPermission(void);
/* 2 trusted, 1 not trusted; an untrusted process also gets the system's prompt. */
int32_t requestAccessibilityPermission(void);

#ifdef __cplusplus
}
#endif

#endif
