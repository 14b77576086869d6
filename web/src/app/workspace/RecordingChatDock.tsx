// The recording's chat under the Summary tab, in three placements of one conversation:
// the input line at the bottom of the page, a modal over it, and a side panel. In
// summary-rewrite mode the input line rewrites the summary, and the rewrite is reviewed
// here before it is applied.
import { History, Maximize2, Minimize2, X } from 'lucide-react';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { ChatDialogFrame } from '../../components/ChatDialogFrame';
import { RecordingAskTolvekTab } from '../../features/recording-chat/components/RecordingAskTolvekTab';
import { useRecordingChat } from '../../features/recording-chat/hooks/useRecordingChat';
import { REWRITE_PRESETS } from '../../features/recording-chat/model/summary-rewrite';
import { useTitleBarDimmed } from '../../features/titlebar/hooks/useTitleBarControls';
import type { SummaryRewriteReview } from './useSummaryRewriteReview';

type Placement = 'collapsed' | 'modal' | 'expanded';
interface Prefill {
  text: string;
  send: boolean;
}

export interface RecordingChatDockProps {
  recordingId: string;
  title: string;
  processing: boolean;
  /** The "Auto Summarize Is Off" card is shown: there is no transcript to ask about. */
  transcriptionUnavailable: boolean;
  /** Only the Summary tab shows the dock; the conversation lives on behind the others. */
  hidden: boolean;
  summaryMarkdown: string;
  review: SummaryRewriteReview;
  onApplyRewrite: (markdown: string) => void;
  onOpenHistory: () => void;
}

const headerButton =
  'inline-flex h-8 w-8 items-center justify-center rounded-full text-[#555555] hover:bg-[#F5F5F5]';

function PanelHeader({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="mb-3 flex items-center justify-between gap-3">
      <h2 className="truncate text-[15px] font-semibold text-[#111111]">{title}</h2>
      <div className="flex items-center gap-1">{children}</div>
    </div>
  );
}

function ReviewBanner({ review, onApply }: { review: SummaryRewriteReview; onApply: () => void }) {
  return (
    <div
      role="region"
      aria-label="Review Summary Rewrite before applying"
      className="flex flex-col gap-3 rounded-2xl border border-violet-200 bg-white p-4 shadow-[0_4px_20px_rgba(0,0,0,0.08)]"
    >
      <div>
        <p className="text-[14px] font-semibold text-[#111111]">
          Review Summary Rewrite before applying
        </p>
        <p className="truncate text-[13px] text-[#666666]">“{review.prompt}”</p>
      </div>
      <div className="flex items-center justify-between gap-3">
        <div
          role="radiogroup"
          aria-label="Summary shown"
          className="flex rounded-full bg-[#F2F2F2] p-0.5"
        >
          {(['before', 'after'] as const).map((view) => (
            <button
              key={view}
              type="button"
              role="radio"
              aria-checked={review.view === view}
              onClick={() => review.setView(view)}
              className={`rounded-full px-3 py-1 text-[12px] font-medium ${
                review.view === view ? 'bg-white text-[#111111] shadow-sm' : 'text-[#777777]'
              }`}
            >
              {view === 'before' ? 'Before' : 'After'}
            </button>
          ))}
        </div>
        <div className="flex gap-2">
          <button
            type="button"
            onClick={review.cancel}
            className="rounded-lg border border-[#E5E5E5] px-3 py-1.5 text-[13px] font-medium text-[#111111] hover:bg-[#F5F5F5]"
          >
            Cancel
          </button>
          <button
            type="button"
            onClick={onApply}
            className="rounded-lg bg-[#111111] px-3 py-1.5 text-[13px] font-medium text-white hover:bg-[#2A2A2A]"
          >
            Apply rewrite
          </button>
        </div>
      </div>
    </div>
  );
}

export function RecordingChatDock({
  recordingId,
  title,
  processing,
  transcriptionUnavailable,
  hidden,
  summaryMarkdown,
  review,
  onApplyRewrite,
  onOpenHistory,
}: RecordingChatDockProps) {
  const chat = useRecordingChat({ recordingId });
  const [placement, setPlacement] = useState<Placement>('collapsed');
  const [rewriteMode, setRewriteMode] = useState(false);
  const [inputPrefill, setInputPrefill] = useState<Prefill | null>(null);
  const [panelPrefill, setPanelPrefill] = useState<Prefill | null>(null);
  const open = !hidden && placement !== 'collapsed';
  useTitleBarDimmed(open && placement === 'modal');

  // Closing the dialog gives the focus back to the input line, whose focus opens the dialog:
  // that one focus must not open it again.
  const closing = useRef(false);
  useEffect(() => {
    closing.current = false;
  }, [placement]);
  const leaveDialog = (next: Placement) => {
    closing.current = true;
    setPlacement(next);
  };
  const close = () => leaveDialog('collapsed');
  const changeRewriteMode = (on: boolean) => {
    setRewriteMode(on);
    if (on) close();
  };
  const openWith = (text: string | undefined, send: boolean) => {
    if (closing.current && !send) return;
    setPanelPrefill(text ? { text, send } : null);
    setPlacement('modal');
  };
  const apply = () => {
    onApplyRewrite(review.text);
    review.cancel();
    setRewriteMode(false);
  };

  if (hidden) return null;

  const panel = (
    <RecordingAskTolvekTab
      recordingId={recordingId}
      chatState={chat}
      isRecordingProcessing={processing}
      isTranscriptionUnavailable={transcriptionUnavailable}
      isSummaryRewrite={rewriteMode}
      onSummaryRewriteChange={changeRewriteMode}
      prefillMessage={panelPrefill?.text}
      autoSendPrefill={panelPrefill?.send}
      onPrefillConsumed={() => setPanelPrefill(null)}
    />
  );
  const historyButton = (
    <button
      type="button"
      aria-label="Summary history"
      title="Summary history"
      className={headerButton}
      onClick={onOpenHistory}
    >
      <History className="h-4 w-4" />
    </button>
  );

  return (
    <>
      <div className="pointer-events-none sticky bottom-0 z-30 bg-gradient-to-t from-white via-white/90 to-transparent px-10 pb-4 pt-10">
        <div className="pointer-events-auto mx-auto flex max-w-[780px] flex-col gap-3">
          {review.state === 'reviewing' ? (
            <ReviewBanner review={review} onApply={apply} />
          ) : (
            rewriteMode &&
            review.state === 'idle' && (
              <div className="flex justify-center gap-3">
                {REWRITE_PRESETS.map((preset) => (
                  <button
                    key={preset.icon}
                    type="button"
                    data-preset={preset.icon}
                    onClick={() => setInputPrefill({ text: preset.question, send: true })}
                    className="flex h-[76px] w-[141px] flex-col items-start justify-between rounded-xl border border-[#E5E5E5] bg-white p-3 text-left text-[13px] font-medium text-[#111111] shadow-sm hover:bg-[#FAFAFA]"
                  >
                    <span aria-hidden className="text-[16px]">
                      {preset.icon === 'interview' ? '🗂' : preset.icon === 'detailed' ? '📝' : '✍️'}
                    </span>
                    {preset.label}
                  </button>
                ))}
              </div>
            )
          )}
          <RecordingAskTolvekTab
            recordingId={recordingId}
            chatState={chat}
            inputOnly
            isRecordingProcessing={processing}
            isTranscriptionUnavailable={transcriptionUnavailable}
            isSummaryRewrite={rewriteMode}
            onSummaryRewriteChange={changeRewriteMode}
            prefillMessage={inputPrefill?.text}
            autoSendPrefill={inputPrefill?.send}
            onPrefillConsumed={() => setInputPrefill(null)}
            rewriteContext={summaryMarkdown}
            onRewriteGenerating={review.started}
            onRewriteComplete={review.completed}
            onRewriteFailed={review.failed}
            onExpandRequest={(text) => openWith(text, false)}
            onSendAndExpand={(text) => openWith(text, true)}
          />
        </div>
      </div>

      {open && placement === 'modal' && (
        <ChatDialogFrame title={title} onClose={close}>
          <PanelHeader title={title}>
            {historyButton}
            <button
              type="button"
              aria-label="Expand"
              title="Expand"
              className={headerButton}
              onClick={() => leaveDialog('expanded')}
            >
              <Maximize2 className="h-4 w-4" />
            </button>
            <button
              type="button"
              aria-label="Close chat"
              title="Close chat"
              className={headerButton}
              onClick={close}
            >
              <X className="h-4 w-4" />
            </button>
          </PanelHeader>
          <div className="min-h-0 flex-1">{panel}</div>
        </ChatDialogFrame>
      )}
      {open && placement === 'expanded' && (
        <aside
          aria-label={title}
          className="fixed bottom-0 right-0 top-0 z-50 flex w-[440px] max-w-full flex-col border-l border-[#EEEEEE] bg-white p-4 shadow-[0_0_40px_rgba(0,0,0,0.12)]"
        >
          <PanelHeader title={title}>
            {historyButton}
            <button
              type="button"
              aria-label="Exit fullscreen"
              title="Exit fullscreen"
              className={headerButton}
              onClick={() => setPlacement('modal')}
            >
              <Minimize2 className="h-4 w-4" />
            </button>
          </PanelHeader>
          <div className="min-h-0 flex-1">{panel}</div>
        </aside>
      )}
    </>
  );
}
