// The browser's three-step guide before the first sync: turn on web sync on the device,
// plug it in, then pick its folder.
import { X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import webSyncSetting from '../assets/web-sync-setting.svg';
import devicePluggedIn from '../assets/device-plugged-in.svg';
import deviceSyncAnimation from '../assets/device-sync-animation.svg';
import { useDialogFocus } from '../../../components/useDialogFocus';

interface Step {
  picture: string;
  title: string;
  instructions: [string, string];
}

export const ONBOARDING_STEPS: Step[] = [
  {
    picture: webSyncSetting,
    title: 'Enable Tolvek Web Sync!',
    instructions: [
      'In your Tolvek app, go to Settings → Tolvek Web Sync and turn it on.',
      'This lets your Tolvek connect securely to the web for syncing and management.',
    ],
  },
  {
    picture: devicePluggedIn,
    title: 'Before you begin syncing, connect your Tolvek.',
    instructions: [
      'Plug your Tolvek device into your laptop using the USB cable.',
      'Keep it connected throughout setup, this helps your device link securely with Tolvek Web.',
    ],
  },
  {
    picture: deviceSyncAnimation,
    title: 'Sync your memories effortlessly',
    instructions: [
      "Once your device is connected and sync is enabled, you'll see your recordings appear here, just like a Finder view.",
      "Select your Tolvek drive (you can choose the root folder or the RECORD folder directly). We'll automatically find your recordings.",
    ],
  },
];

export function WebSyncOnboarding({
  isOpen,
  onClose,
  onComplete,
}: {
  isOpen: boolean;
  onClose: () => void;
  onComplete: () => void;
}) {
  const [step, setStep] = useState(0);
  // The pictures are fetched once, before they are needed.
  useEffect(() => {
    for (const { picture } of ONBOARDING_STEPS) new Image().src = picture;
  }, []);
  // A guide closed from outside starts again at the first step.
  const [wasOpen, setWasOpen] = useState(isOpen);
  if (wasOpen !== isOpen) {
    setWasOpen(isOpen);
    if (!isOpen) setStep(0);
  }

  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(
    card,
    () => {
      setStep(0);
      onClose();
    },
    isOpen,
  );

  if (!isOpen) return null;
  const current = ONBOARDING_STEPS[step]!;
  const last = step === ONBOARDING_STEPS.length - 1;
  const close = () => {
    setStep(0);
    onClose();
  };
  const next = () => {
    if (!last) {
      setStep(step + 1);
      return;
    }
    setStep(0);
    onComplete();
    onClose();
  };

  return (
    <div
      className="tolvek-sync-onboarding-overlay fixed inset-0 z-[60] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) close();
      }}
    >
      <div
        ref={card}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label={current.title}
        className="tolvek-sync-onboarding-card relative outline-none flex w-[900px] max-w-[calc(100vw-2rem)] gap-6 rounded-[12px] bg-white p-[12px]"
      >
        <div className="tolvek-sync-onboarding-text flex min-w-0 flex-1 flex-col justify-between p-6">
          <div>
            <p className="text-[12px] font-medium text-[#8A8A8A]">{`Step ${step + 1} of ${ONBOARDING_STEPS.length}`}</p>
            <h2 className="tolvek-sync-onboarding-title mt-2 text-[20px] font-semibold text-[#111111]">
              {current.title}
            </h2>
            <ul className="tolvek-sync-onboarding-instructions mt-4 flex flex-col gap-3">
              {current.instructions.map((line) => (
                <li key={line} className="flex gap-3 text-[14px] text-[#3A3A3A]">
                  <span
                    aria-hidden
                    className="tolvek-sync-onboarding-dot mt-[7px] h-2 w-2 shrink-0 rounded-full bg-[#F59E0B]"
                  />
                  {line}
                </li>
              ))}
            </ul>
          </div>
          <div className="tolvek-sync-onboarding-buttons mt-8 flex gap-2">
            {step > 0 && (
              <button
                type="button"
                onClick={() => setStep(step - 1)}
                className="tolvek-sync-onboarding-back rounded-full bg-[#F0F0F0] px-5 py-2 text-[13px] font-medium text-[#111111]"
              >
                Back
              </button>
            )}
            <button
              type="button"
              onClick={next}
              className="tolvek-sync-onboarding-next rounded-full bg-[#111111] px-5 py-2 text-[13px] font-medium text-white"
            >
              {last ? 'Start Setup' : 'Next'}
            </button>
          </div>
        </div>
        <img
          src={current.picture}
          alt={`Step ${step + 1}`}
          width={384}
          height={384}
          className="tolvek-sync-onboarding-picture h-[384px] w-[384px] shrink-0 rounded-[12px] object-cover"
        />
        <button
          type="button"
          aria-label="Close"
          onClick={close}
          className="tolvek-sync-onboarding-close absolute right-4 top-4 rounded-lg p-2 text-[#5C5C5C] hover:bg-[#F0F0F0]"
        >
          <X size={16} />
        </button>
      </div>
    </div>
  );
}
