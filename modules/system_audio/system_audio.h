/* System audio: the module's plain C interface. Captures what the machine
 * plays (all of it, or one application's), the microphone at 16 kHz, and
 * lists the capturable applications and the input devices.
 *
 * Threads: every function may be called from any thread and blocks it for
 * at most the wait named beside it. Audio callbacks run on the sound
 * server's thread and must return quickly; they must not call back into
 * this module.
 *
 * Memory: every char* returned is a new copy the caller releases with
 * free(); NULL means no value. Texts passed in are read during the call
 * only. Samples handed to a callback are valid only until it returns. All
 * texts are NUL-terminated UTF-8.
 *
 * Callbacks: a start stores its callback until the matching stop clears it;
 * NULL is allowed and drops every buffer. Once a stop returns, no callback
 * it cleared runs any more. */
#ifndef TOLVEK_MODULES_SYSTEM_AUDIO_H
#define TOLVEK_MODULES_SYSTEM_AUDIO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 16-bit signed little-endian mono samples; byte_count is twice the number of
 * samples; sample_rate in Hz. */
typedef void (*AudioDataCallback)(const uint8_t* samples, int32_t byte_count, int32_t sample_rate);
/* An application that has played sound long enough. */
typedef void (*AudioDetectionCallback)(const char* bundleId, const char* appName);

/* --- system audio (what applications play) */

/* Refreshes the list of applications that play sound (waits at most 5 s) and
 * answers its length: after a time-out, the length of the previous list. */
int32_t getAudioAppsCount(void);
/* Entry `index` of the last list as {"bundleId","name","processId"}, or NULL
 * when out of range. */
char* getAudioAppAtIndex(int32_t index);
/* Captures one application's sound, picked by bundle id (waits at most 10 s).
 * 1 when the capture runs; 0 otherwise, and a start that answered 0 never
 * captures later. A NULL bundleId answers 0 and changes nothing. */
int32_t startAudioCapture(const char* bundleId, AudioDataCallback callback);
/* Captures everything the default output plays (waits at most 10 s). */
int32_t startAllAudioCapture(AudioDataCallback callback);
/* Stops the capture (waits at most 5 s); delivery ends when it returns. */
void stopAudioCapture(void);
/* 1 while a capture runs, else 0. */
int32_t isCapturingAudio(void);

/* --- microphone (16 kHz) */

/* Records the input device `deviceId` names ("macos_mic_" and its number, as
 * getMicDeviceAtIndex lists it), or the default input when deviceId is NULL
 * or names no device. 1 when the capture runs. */
int32_t startMicCapture(const char* deviceId, AudioDataCallback callback);
void stopMicCapture(void);
int32_t isMicCapturing(void);

/* Refreshes the list of input devices and answers its length. */
int32_t getMicDevicesCount(void);
/* Entry `index` of the last list as {"id","name","isDefault"}, or NULL. */
char* getMicDeviceAtIndex(int32_t index);

/* --- audio-activity monitor (switched off: starting answers 0) */

/* 0 at once for a NULL callback. Waits at most 10 s. */
int32_t startAudioMonitoring(AudioDetectionCallback callback);
/* Waits at most 5 s. */
void stopAudioMonitoring(void);
int32_t isMonitoringAudio(void);

#ifdef __cplusplus
}
#endif

#endif
