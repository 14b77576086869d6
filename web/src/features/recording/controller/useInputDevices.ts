// The microphone for the next recording: listed from the host, chosen automatically by
// kind or by hand, and moved along when devices come and go.
import { useCallback, useEffect, useRef, type RefObject } from 'react';
import { invoke } from '../../../platform/host';
import { whenIdle } from '../../../lib/when-idle';
import { toastError, toastInfo } from '../../../lib/toast';
import { planDeviceChange } from '../devices/device-changes';
import { pickBestMicrophone, type InputDevice } from '../devices/microphone-choice';
import type { RecordingState } from '../hooks/useRecording';
import { RecordingSession } from '../session/recording-session';

const TAG = '[RecordingContext]';

type Update = (change: (state: RecordingState) => RecordingState) => void;

export function useInputDevices(state: RefObject<RecordingState>, update: Update) {
  const lastSeen = useRef<InputDevice[]>([]);
  const defaultOutputName = useRef<string | null>(null);

  const listDevices = useCallback(async () => {
    const [devices] = await Promise.all([
      RecordingSession.listInputDevices(),
      invoke('get_default_output_device').then(
        (name) => {
          defaultOutputName.current = name;
        },
        () => undefined,
      ),
    ]);
    return devices;
  }, []);

  const loadInputDevices = useCallback(async () => {
    try {
      const devices = await listDevices();
      lastSeen.current = devices;
      update((current) => {
        const choose = !current.inputDevice || current.inputDeviceSelectionMode === 'auto';
        return {
          ...current,
          availableInputDevices: devices,
          inputDevice: choose
            ? pickBestMicrophone(devices, current.outputDevice, defaultOutputName.current)
            : current.inputDevice,
        };
      });
    } catch (cause) {
      console.error(`${TAG} Failed to load input devices:`, cause);
      toastError('Failed to load microphone devices');
    }
  }, [listDevices, update]);

  const selectInputDevice = useCallback(
    (deviceId: string, manual = true) => {
      const current = state.current;
      if (current.status === 'recording' || current.status === 'paused') {
        toastInfo('Stop recording before switching microphones');
        return;
      }
      const device = current.availableInputDevices.find((candidate) => candidate.id === deviceId);
      if (!device) return;
      update((latest) => ({
        ...latest,
        inputDevice: device,
        inputDeviceSelectionMode: manual ? 'manual' : latest.inputDeviceSelectionMode,
      }));
    },
    [state, update],
  );

  const resetToAutoDeviceSelection = useCallback(() => {
    update((current) => ({
      ...current,
      inputDeviceSelectionMode: 'auto',
      inputDevice: pickBestMicrophone(
        current.availableInputDevices,
        current.outputDevice,
        defaultOutputName.current,
      ),
    }));
  }, [update]);

  // The choice only affects the next recording: a running one keeps its device.
  useEffect(() => {
    const onChange = () => {
      void (async () => {
        try {
          const devices = await listDevices();
          const current = state.current;
          const plan = planDeviceChange(
            lastSeen.current,
            devices,
            { chosen: current.inputDevice, mode: current.inputDeviceSelectionMode },
            current.outputDevice,
            defaultOutputName.current,
          );
          lastSeen.current = devices;
          for (const message of plan.messages) toastInfo(message);
          update((latest) => ({
            ...latest,
            availableInputDevices: devices,
            inputDevice: plan.chosen,
            inputDeviceSelectionMode: plan.mode,
          }));
        } catch (cause) {
          console.error(`${TAG} Failed to handle device change:`, cause);
        }
      })();
    };
    // The first touch of the media devices starts the web view's capture machinery, which
    // holds the page for a noticeable moment: the watch begins once the window is idle.
    let media: MediaDevices | undefined;
    const cancel = whenIdle(() => {
      media = typeof navigator === 'undefined' ? undefined : navigator.mediaDevices;
      media?.addEventListener?.('devicechange', onChange);
    });
    return () => {
      cancel();
      media?.removeEventListener?.('devicechange', onChange);
    };
  }, [listDevices, state, update]);

  return { loadInputDevices, selectInputDevice, resetToAutoDeviceSelection };
}
