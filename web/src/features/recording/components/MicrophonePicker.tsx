// The title bar's choice of microphone for the next recording. Renders nothing without a
// recording controller (a browser).
import { Bluetooth, Check, ChevronDown, Mic, Usb } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { deviceCategory, pickerDeviceName, type InputDevice } from '../devices/microphone-choice';
import { useOptionalRecording } from '../hooks/useRecording';

function DeviceIcon({ device }: { device: InputDevice }) {
  const category = deviceCategory(device);
  const Icon = category === 'bluetooth' ? Bluetooth : category === 'usb' ? Usb : Mic;
  return <Icon aria-hidden className="h-4 w-4 shrink-0 text-[#6B6B6B]" />;
}

export function MicrophonePicker({ className = '' }: { className?: string }) {
  const recording = useOptionalRecording();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [open]);

  if (!recording) return null;
  const {
    inputDevice,
    availableInputDevices,
    inputDeviceSelectionMode,
    status,
    loadInputDevices,
    selectInputDevice,
    resetToAutoDeviceSelection,
  } = recording;
  const running = status === 'recording' || status === 'paused';
  // With none chosen (as after every recording) the next one takes the system's default.
  const shown = inputDevice ?? availableInputDevices.find((device) => device.isDefault);
  const manual = inputDeviceSelectionMode === 'manual';

  const toggle = () => {
    if (!open) void loadInputDevices();
    setOpen(!open);
  };

  return (
    <div ref={root} className={`relative ${className}`}>
      <button
        type="button"
        title={`Microphone: ${inputDevice?.name ?? 'None'}`}
        aria-haspopup="menu"
        aria-expanded={open}
        disabled={running}
        onClick={toggle}
        className="flex h-full items-center gap-1.5 rounded-lg border border-[#E5E5E5] bg-white px-2.5 text-[13px] font-medium text-[#111111] hover:bg-[#F5F5F5] disabled:cursor-not-allowed disabled:opacity-40"
      >
        <Mic aria-hidden className="h-4 w-4" />
        <span>{shown ? pickerDeviceName(shown.name) : 'No device'}</span>
        <ChevronDown
          aria-hidden
          className={`h-3.5 w-3.5 transition-transform ${open ? 'rotate-180' : ''}`}
        />
      </button>
      {open && (
        <div
          role="menu"
          aria-label="Input Device"
          className="absolute right-0 top-full z-50 mt-1 w-[280px] rounded-xl border border-[#E5E5E5] bg-white py-2 text-[13px] shadow-lg"
        >
          <div className="flex items-center justify-between px-3 pb-1.5">
            <span className="text-[11px] font-semibold uppercase tracking-wide text-[#8A8A8A]">
              Input Device
            </span>
            {manual && (
              <button
                type="button"
                onClick={() => {
                  resetToAutoDeviceSelection();
                  setOpen(false);
                }}
                className="text-[12px] font-medium text-[#2563EB] hover:underline"
              >
                Auto
              </button>
            )}
          </div>
          {availableInputDevices.length === 0 ? (
            <div className="px-3 py-2 text-[#8A8A8A]">No microphones found</div>
          ) : (
            availableInputDevices.map((device) => (
              <button
                key={device.id}
                type="button"
                role="menuitemradio"
                aria-checked={device.id === inputDevice?.id}
                onClick={() => {
                  selectInputDevice(device.id, true);
                  setOpen(false);
                }}
                className="flex w-full items-center gap-2 px-3 py-2 text-left hover:bg-[#F5F5F5]"
              >
                <DeviceIcon device={device} />
                <span className="min-w-0 flex-1 truncate">{device.name}</span>
                {device.isDefault && <span className="text-[11px] text-[#8A8A8A]">Default</span>}
                {device.id === inputDevice?.id && (
                  <Check aria-hidden className="h-4 w-4 text-[#111111]" />
                )}
              </button>
            ))
          )}
          <div className="mt-1 border-t border-[#F0F0F0] px-3 pt-2 text-[11px] text-[#8A8A8A]">
            {manual ? 'Manually selected' : 'Auto-selecting best microphone'}
          </div>
        </div>
      )}
    </div>
  );
}
