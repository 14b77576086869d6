/* The main window's title-bar close button and full screen, handed to the
 * host: the window's close requests never close it but run the host's close
 * callback (after leaving full screen first, when in full screen), and every
 * entry into and exit from full screen is reported. Plain C interface; every
 * call and callback runs on the main thread. */
#ifndef TOLVEK_TRAFFIC_LIGHTS_H
#define TOLVEK_TRAFFIC_LIGHTS_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*TrafficLightFullscreenCallback)(bool is_fullscreen);
typedef void (*TrafficLightCloseCallback)(void);

/* window: the toolkit's window (GtkWindow*). x and y have no effect. The work
 * is queued on the main loop and done at its next turn; the call returns at
 * once. A second call replaces the first one's window and callback. */
void setupTrafficLightObserver(void* window, double x, double y, TrafficLightFullscreenCallback callback);

/* Replaces the close callback; kept for the life of the process. */
void setCloseCallback(TrafficLightCloseCallback callback);

#ifdef __cplusplus
}
#endif

#endif
