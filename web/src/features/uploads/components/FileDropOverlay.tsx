// What the window shows while files are dragged over the library.
import { usePresence } from '../../../components/usePresence';

export function FileDropOverlay({ visible }: { visible: boolean }) {
  const { rendered, shown } = usePresence(visible, 250);
  if (!rendered) return null;
  return (
    <div
      data-testid="file-drop-overlay"
      aria-hidden={!visible}
      className={`pointer-events-none fixed inset-0 z-[70] flex items-center justify-center bg-white/80 backdrop-blur-sm transition-opacity duration-[250ms] ${
        shown ? 'opacity-100' : 'opacity-0'
      }`}
    >
      <div className="absolute inset-4 rounded-3xl border-2 border-dashed border-[#F59E0B]" />
      <div className="relative text-center">
        <p className="font-serif text-[32px] text-[#111111]">
          Drop Audio to Summarize Conversation
        </p>
        <p className="mt-2 text-[14px] text-[#6B6B6B]">Supports MP3, WAV, M4A, MP4, MOV & WEBM</p>
      </div>
    </div>
  );
}
