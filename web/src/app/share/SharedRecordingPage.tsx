// The public page of a shared recording: read-only summary, actions, mind map and
// transcript, and a chat about the recording that the visitor keeps in the browser. It
// needs no signed-in user.
import '../../components/answer.css';
import { useMemo, useState } from 'react';
import { useParams, useSearchParams } from 'react-router';
import { RecordingAskTolvekTab } from '../../features/recording-chat/components/RecordingAskTolvekTab';
import { useRecordingChat } from '../../features/recording-chat/hooks/useRecordingChat';
import {
  SharedRecordingError,
  useSharedRecording,
  type ShareKey,
} from '../../features/share/api/shared-recording';
import { PromoCard } from '../../features/share/components/PromoCard';
import { ShareErrorCard, shareErrorCard } from '../../features/share/components/ShareErrorCard';
import { SharedPageHeader } from '../../features/share/components/SharedPageHeader';
import { useNoIndex } from '../../features/share/hooks/useNoIndex';
import { sharedView, type SharedRecording } from '../../features/share/model/shared-recording';
import { SummaryTab } from '../../features/summary/components/SummaryTab';
import { SummaryProcessingView } from '../../features/summary/components/SummaryStateViews';
import { NextStepsList } from '../../features/tasks/components/NextStepsList';
import { TranscriptTab } from '../../features/transcript/components/TranscriptTab';
import { formatDateTime, formatDurationWords } from '../../lib/recordings/model/dates';
import { MindMapTabSeam } from '../workspace/seams';
import { SharedChatSheet } from './SharedChatSheet';

type SharedTab = 'summary' | 'actions' | 'mindmap' | 'transcript';

const TABS: { id: SharedTab; label: string }[] = [
  { id: 'summary', label: 'Summary' },
  { id: 'actions', label: 'Actions' },
  { id: 'mindmap', label: 'Mind Map' },
  { id: 'transcript', label: 'Transcript' },
];

export function SharedByCodePage() {
  const { code } = useParams();
  return <SharedRecordingPage shareKey={{ kind: 'code', code }} />;
}

export function SharedByTokenPage() {
  const [params] = useSearchParams();
  return (
    <SharedRecordingPage shareKey={{ kind: 'token', token: params.get('token') ?? undefined }} />
  );
}

function SharedRecordingPage({ shareKey }: { shareKey: ShareKey }) {
  useNoIndex();
  return (
    <div data-page={shareKey.kind === 'code' ? 'shared-by-code' : 'shared-recording'}>
      <SharedRecordingContent shareKey={shareKey} />
    </div>
  );
}

function SharedRecordingContent({ shareKey }: { shareKey: ShareKey }) {
  const query = useSharedRecording(shareKey);
  if (query.isLoading)
    return (
      <main className="flex min-h-screen items-center justify-center text-[14px] text-[#777777]">
        Loading...
      </main>
    );
  if (query.error) {
    const status = query.error instanceof SharedRecordingError ? query.error.status : 500;
    return <ShareErrorCard {...shareErrorCard(status, query.error.message)} />;
  }
  if (!query.data) return <ShareErrorCard title="No Data" text="Unable to load recording data." />;
  const token = shareKey.kind === 'code' ? shareKey.code : shareKey.token;
  return <SharedRecordingView shared={query.data} shareToken={token ?? ''} />;
}

function SharedRecordingView({
  shared,
  shareToken,
}: {
  shared: SharedRecording;
  shareToken: string;
}) {
  const view = useMemo(() => sharedView(shared), [shared]);
  const [tab, setTab] = useState<SharedTab>('summary');
  const [sheetOpen, setSheetOpen] = useState(false);
  const [prefill, setPrefill] = useState<{ text: string; send: boolean } | null>(null);
  const chat = useRecordingChat({ recordingId: shared.recording.id, shareToken });
  const { recording } = shared;
  const noTranscript = view.states.transcript !== 'ready';

  const openSheet = (text: string | undefined, send: boolean) => {
    setPrefill(text ? { text, send } : null);
    setSheetOpen(true);
  };

  return (
    <main className="min-h-screen bg-[#FAFAFA] pb-40">
      <SharedPageHeader
        ownerName={shared.owner.displayName}
        ownerPhoto={shared.owner.profileImageUrl}
      />
      <div className="mx-auto max-w-[860px] px-6">
        <section className="pt-8">
          <h1 className="text-[28px] font-semibold text-[#111111]">{view.title}</h1>
          {recording.description && (
            <p className="mt-2 text-[15px] text-[#555555]">{recording.description}</p>
          )}
          <p className="mt-2 flex gap-3 text-[13px] text-[#777777]">
            {recording.createdAt && <span>{formatDateTime(recording.createdAt)}</span>}
            {recording.duration ? <span>{formatDurationWords(recording.duration)}</span> : null}
          </p>
        </section>

        <div className="mt-6">
          {view.showProcessingView ? (
            <SummaryProcessingView />
          ) : (
            <>
              <div role="tablist" className="flex gap-1 border-b border-[#EEEEEE]">
                {TABS.map((entry) => (
                  <button
                    key={entry.id}
                    type="button"
                    role="tab"
                    aria-selected={tab === entry.id}
                    onClick={() => setTab(entry.id)}
                    className={`-mb-px border-b-2 px-3 py-2 text-[14px] font-medium ${
                      tab === entry.id
                        ? 'border-[#111111] text-[#111111]'
                        : 'border-transparent text-[#777777]'
                    }`}
                  >
                    {entry.label}
                  </button>
                ))}
              </div>
              <div role="tabpanel" data-tab-panel={tab} className="pt-4">
                {tab === 'summary' && (
                  <div className="answer-markdown">
                    <SummaryTab
                      content={view.summary}
                      blocks={view.summaryBlocks}
                      state={view.states.summary}
                      processing={view.processing}
                      selectedId={null}
                    />
                  </div>
                )}
                {tab === 'actions' && (
                  <NextStepsList
                    items={view.actionItems}
                    state={view.states.actions}
                    processing={view.processing}
                    readOnly
                    rowForSingleItems
                  />
                )}
                {tab === 'mindmap' && (
                  <MindMapTabSeam
                    summarization={view.summarization}
                    title={view.title}
                    state={view.states.mindmap}
                    processing={view.processing}
                    onFullscreenChange={() => undefined}
                  />
                )}
                {tab === 'transcript' && (
                  <TranscriptTab detail={view.detail} processing={view.processing} />
                )}
              </div>
            </>
          )}
        </div>
        <PromoCard />
      </div>

      <div className="fixed inset-x-0 bottom-0 z-30 bg-gradient-to-t from-white via-white/90 to-transparent px-4 pb-4 pt-10">
        <div className="mx-auto max-w-[768px]">
          <RecordingAskTolvekTab
            recordingId={recording.id}
            shareToken={shareToken}
            chatState={chat}
            inputOnly
            showSummaryRewriteToggle={false}
            isRecordingProcessing={view.processing}
            isTranscriptionUnavailable={noTranscript}
            onExpandRequest={(text) => openSheet(text, false)}
            onSendAndExpand={(text) => openSheet(text, true)}
          />
        </div>
      </div>
      {sheetOpen && (
        <SharedChatSheet title={view.title} onClose={() => setSheetOpen(false)}>
          <RecordingAskTolvekTab
            recordingId={recording.id}
            shareToken={shareToken}
            chatState={chat}
            showSummaryRewriteToggle={false}
            isRecordingProcessing={view.processing}
            isTranscriptionUnavailable={noTranscript}
            prefillMessage={prefill?.text}
            autoSendPrefill={prefill?.send}
            onPrefillConsumed={() => setPrefill(null)}
          />
        </SharedChatSheet>
      )}
    </main>
  );
}
