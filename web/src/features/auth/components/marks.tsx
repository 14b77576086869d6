// Pictures of the sign-in page: the providers' marks, the recording device and a
// decorative recording pill.
import { Pause, Square } from 'lucide-react';
import { useBlink } from '../../../lib/visibility/use-blink';

export function GoogleMark() {
  return (
    <svg aria-hidden viewBox="0 0 48 48" className="h-4 w-4">
      <path
        fill="#EA4335"
        d="M24 9.5c3.54 0 6.71 1.22 9.21 3.6l6.85-6.85C35.9 2.38 30.47 0 24 0 14.62 0 6.51 5.38 2.56 13.22l7.98 6.19C12.43 13.72 17.74 9.5 24 9.5z"
      />
      <path
        fill="#4285F4"
        d="M46.98 24.55c0-1.57-.15-3.09-.38-4.55H24v9.02h12.94c-.58 2.96-2.26 5.48-4.78 7.18l7.73 6c4.51-4.18 7.09-10.36 7.09-17.65z"
      />
      <path
        fill="#FBBC05"
        d="M10.53 28.59c-.48-1.45-.76-2.99-.76-4.59s.27-3.14.76-4.59l-7.98-6.19C.92 16.46 0 20.12 0 24c0 3.88.92 7.54 2.56 10.78l7.97-6.19z"
      />
      <path
        fill="#34A853"
        d="M24 48c6.48 0 11.93-2.13 15.89-5.81l-7.73-6c-2.15 1.45-4.92 2.3-8.16 2.3-6.26 0-11.57-4.22-13.47-9.91l-7.98 6.19C6.51 42.62 14.62 48 24 48z"
      />
    </svg>
  );
}

// Apple mark after Font Awesome Free (CC BY 4.0).
export function AppleMark() {
  return (
    <svg aria-hidden viewBox="0 0 384 512" className="h-4 w-4" fill="currentColor">
      <path d="M318.7 268.7c-.2-36.7 16.4-64.4 50-84.8-18.8-26.9-47.2-41.7-84.7-44.6-35.5-2.8-74.3 20.7-88.5 20.7-15 0-49.4-19.7-76.4-19.7C63.3 141.2 4 184.8 4 273.5q0 39.3 14.4 81.2c12.8 36.7 59 126.7 107.2 125.2 25.2-.6 43-17.9 75.8-17.9 31.8 0 48.3 17.9 76.4 17.9 48.6-.7 90.4-82.5 102.6-119.3-65.2-30.7-61.7-90-61.7-91.9zm-56.6-164.2c27.3-32.4 24.8-61.9 24-72.5-24.1 1.4-52 16.4-67.9 34.9-17.5 19.8-27.8 44.3-25.6 71.9 26.1 2 49.9-11.4 69.5-34.3z" />
    </svg>
  );
}

/** The recording device, drawn small above the e-mail and code stages. */
export function DevicePicture() {
  return (
    <svg aria-hidden viewBox="0 0 120 72" className="h-12 w-20">
      <defs>
        <linearGradient id="device-body" x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stopColor="#4a4a4a" />
          <stop offset="1" stopColor="#111111" />
        </linearGradient>
      </defs>
      <rect x="6" y="10" width="108" height="52" rx="14" fill="url(#device-body)" />
      <rect x="18" y="22" width="60" height="28" rx="6" fill="#1f1f1f" stroke="#5a5a5a" />
      <circle cx="96" cy="36" r="8" fill="#ff3b30" />
      <circle cx="96" cy="36" r="3" fill="#ffd0cc" />
    </svg>
  );
}

/** Not a control: shows what a recording looks like, its dot blinking once a second. */
export function RecordingPill() {
  const dim = useBlink(1_000);
  return (
    <div
      aria-hidden
      className="flex items-center gap-3 rounded-full bg-[#1a1a1a] px-4 py-2 text-sm text-white shadow-lg"
    >
      <span
        data-testid="recording-dot"
        data-dim={dim}
        className={`h-2 w-2 rounded-full ${dim ? 'bg-[#8c2a24]' : 'bg-[#ff3b30]'}`}
      />
      <span>Recording...</span>
      <Pause className="h-4 w-4" />
      <Square className="h-3.5 w-3.5 fill-current" />
    </div>
  );
}
