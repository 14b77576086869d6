// Choosing language, model and theme for a recording's first summary ("transcribe") or for
// a new version of it ("regenerate", which first asks why). The dialog closes before the
// request goes out; a refused request is reported at once.
import { ChevronRight, X } from 'lucide-react';
import { useRef, useState } from 'react';
import { useSummaryConfig } from '../../../lib/settings/api/summary-config';
import { useUserSettingsQuery } from '../../../lib/settings/api/user-settings';
import { toastError, toastSuccess } from '../../../lib/toast';
import { regenerateSummary } from '../api/regenerate-summary';
import { transcribeWithSettings } from '../api/transcribe-with-settings';
import {
  AUTO_DETECT,
  DEFAULT_MODEL,
  languageLabel,
  modelLabel,
  normalizeLanguage,
  regenerationReasonText,
  themeLabel,
  type RegenerationReason,
} from '../model/summary-details';
import { FeedbackStep } from './FeedbackStep';
import { OptionPicker } from './OptionPicker';
import { useDialogFocus } from '../../../components/useDialogFocus';

export type SummaryDetailsMode = 'transcribe' | 'regenerate';

export interface SummaryDetailsDialogProps {
  open: boolean;
  onClose: () => void;
  recordingId: string;
  mode?: SummaryDetailsMode;
  initialThemeId?: string;
  initialModelId?: string;
  initialLanguage?: string;
  onTranscriptionStarted?: () => void;
  /** Receives the new version's id when the service names one. */
  onSummarizationStarted?: (summarizationId: string | undefined) => void;
}

type View = 'main' | 'language' | 'model' | 'theme' | 'feedback';

export function SummaryDetailsDialog(props: SummaryDetailsDialogProps) {
  // A fresh body per opening: no choice outlives the dialog.
  return props.open ? <DialogBody {...props} /> : null;
}

function DialogBody({
  onClose,
  recordingId,
  mode = 'transcribe',
  initialThemeId,
  initialModelId,
  initialLanguage,
  onTranscriptionStarted,
  onSummarizationStarted,
}: SummaryDetailsDialogProps) {
  const config = useSummaryConfig();
  const settings = useUserSettingsQuery();
  const [view, setView] = useState<View>('main');
  const [themeId, setThemeId] = useState(initialThemeId || AUTO_DETECT);
  const [modelId, setModelId] = useState(initialModelId || DEFAULT_MODEL);
  const [languageChoice, setLanguage] = useState<string | null>(null);
  const [reason, setReason] = useState<RegenerationReason | null>(null);
  const [details, setDetails] = useState('');
  const language =
    languageChoice ??
    normalizeLanguage(initialLanguage || settings.data?.conversationLanguage, config.languages);

  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, onClose);

  const send = () => {
    onClose();
    const choice = { recordingId, themeId, modelId, language };
    const request =
      mode === 'regenerate'
        ? regenerateSummary({ ...choice, reason: regenerationReasonText(reason, details) }).then(
            (id) => {
              onSummarizationStarted?.(id);
              toastSuccess('Summary regeneration started');
            },
          )
        : transcribeWithSettings(choice).then(() => {
            onTranscriptionStarted?.();
            toastSuccess('Transcription started');
          });
    request.catch((cause: unknown) => {
      console.error('Failed to start summary generation:', cause);
      toastError('Failed to start summary generation. Please try again.');
    });
  };

  const back = () => setView('main');
  let body;
  switch (view) {
    case 'language':
      body = (
        <OptionPicker
          title="Choose Summary Language"
          options={config.languages.map((entry) => ({ id: entry.code, title: entry.name }))}
          selectedId={language}
          loading={config.isLoading}
          emptyText="No options available"
          onChoose={(code) => {
            setLanguage(code);
            back();
          }}
          onClose={back}
        />
      );
      break;
    case 'model':
      body = (
        <OptionPicker
          title="Choose Summary Model"
          options={config.models.map((model) => ({
            id: model.modelId,
            title: model.title,
            description: model.description,
            chip: model.chipText,
          }))}
          selectedId={modelId}
          loading={config.isLoading}
          emptyText="No models available"
          onChoose={(id) => {
            setModelId(id);
            back();
          }}
          onClose={back}
        />
      );
      break;
    case 'theme':
      body = (
        <OptionPicker
          title="Choose Summary Theme"
          options={[
            {
              id: AUTO_DETECT,
              title: 'Auto Detect',
              description: 'Adaptive structure · All scene detection',
            },
            ...config.themes
              .filter((theme) => theme.themeId !== AUTO_DETECT)
              .map((theme) => ({
                id: theme.themeId,
                title: theme.title,
                description: theme.description,
              })),
          ]}
          selectedId={themeId}
          loading={config.isLoading}
          emptyText="No themes available"
          onChoose={(id) => {
            setThemeId(id);
            back();
          }}
          onClose={back}
        />
      );
      break;
    case 'feedback':
      body = (
        <FeedbackStep
          reason={reason}
          details={details}
          onReason={(next) => {
            setReason(next);
            if (next !== 'Other') setDetails('');
          }}
          onDetails={setDetails}
          onBack={() => {
            setReason(null);
            setDetails('');
            back();
          }}
          onSubmit={send}
        />
      );
      break;
    default:
      body = (
        <div className="flex flex-col gap-4">
          <div className="flex items-center justify-between">
            <h2 className="text-[17px] font-semibold text-[#111111]">Select Summary Details</h2>
            <button
              type="button"
              aria-label="Close"
              onClick={onClose}
              className="rounded p-1 text-[#666666] hover:bg-[#F2F2F2]"
            >
              <X className="h-4 w-4" />
            </button>
          </div>
          <div className="flex flex-col divide-y divide-[#EEEEEE] rounded-xl border border-[#EEEEEE]">
            <DetailRow
              label="Summary Language"
              value={languageLabel(language, config.languages)}
              onClick={() => setView('language')}
            />
            <DetailRow
              label="Summary Model"
              value={modelLabel(modelId, config.models)}
              onClick={() => {
                void config.refresh();
                setView('model');
              }}
            />
            <DetailRow
              label="Summary Theme"
              value={themeLabel(themeId, config.themes)}
              onClick={() => setView('theme')}
            />
          </div>
          <button
            type="button"
            onClick={() => (mode === 'regenerate' ? setView('feedback') : send())}
            className="rounded-full bg-[#111111] py-2.5 text-[14px] font-medium text-white"
          >
            {mode === 'regenerate' ? 'Regenerate summary' : 'Summarize'}
          </button>
        </div>
      );
  }

  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={card}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label="Summary details"
        className="w-full max-w-[440px] outline-none rounded-2xl bg-white p-5 shadow-xl"
      >
        {body}
      </div>
    </div>
  );
}

function DetailRow({
  label,
  value,
  onClick,
}: {
  label: string;
  value: string;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex items-center justify-between gap-3 px-4 py-3 text-left hover:bg-[#FAFAFA]"
    >
      <span className="text-[14px] text-[#555555]">{label}</span>
      <span className="flex items-center gap-1 text-[14px] font-medium text-[#111111]">
        {value}
        <ChevronRight aria-hidden className="h-4 w-4 text-[#999999]" />
      </span>
    </button>
  );
}
