// What the Mind Map tab shows when there is no map to draw.
import { Spinner } from '../../../components/settings/Dialog';

export type MindMapViewState = 'building' | 'unavailable' | 'none';

const TEXTS: Record<MindMapViewState, [string, string]> = {
  building: [
    'Building your mind map',
    "We're mapping speakers, context, and themes from the conversation.",
  ],
  unavailable: ['Mind map unavailable', "We couldn't generate the mind map for this recording."],
  none: ['No Summary Found.', 'Generate a summary to see the mind map'],
};

export function MindMapStateView({ state }: { state: MindMapViewState }) {
  const [title, text] = TEXTS[state];
  return (
    <div
      data-mindmap-state={state}
      className="flex flex-col items-center gap-3 py-16 text-center"
      role={state === 'unavailable' ? 'alert' : undefined}
    >
      {state === 'building' && <Spinner className="h-6 w-6 text-[#111111]" />}
      <h2 className="text-[18px] font-semibold text-[#111111]">{title}</h2>
      <p className="text-[14px] text-[#8A8A8A]">{text}</p>
    </div>
  );
}
