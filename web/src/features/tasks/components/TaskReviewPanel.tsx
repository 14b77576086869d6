// A task as the e-mail, message or reminder the service drafted: adjust a message or
// reminder and its due time, copy it, open its recording, or send it to a connected service.
// The editing, the sending and each part of the view live in files of their own.
import { useNavigate } from 'react-router';
import type { DefaultProviders } from '../../../lib/action-items/action-icons';
import type { TaskCard } from '../../../lib/action-items/types';
import { INTEGRATION_PROVIDERS } from '../../../lib/integrations/providers';
import { toastError, toastSuccess } from '../../../lib/toast';
import { copyToClipboard } from '../../../platform/clipboard';
import { useIntegrationStatuses } from '../hooks/useIntegrationStatuses';
import { useReviewDraft } from '../hooks/useReviewDraft';
import { useReviewExport, type ExportDetails } from '../hooks/useReviewExport';
import { ReviewDraftCard } from './review/ReviewDraftCard';
import { ReviewExportSection } from './review/ReviewExportSection';
import { ReviewFrame, type ReviewVariant } from './review/ReviewFrame';
import { ReviewHeading } from './review/ReviewHeading';

export interface TaskReviewPanelProps {
  action: TaskCard;
  onClose: () => void;
  onOpenRecording: (recordingId: string) => void;
  onActionExported: (card: TaskCard, details: ExportDetails) => void;
  onUpdateDueDate: (id: string, dueDate: string | null) => void;
  defaultProviderByCategory: DefaultProviders;
  variant?: ReviewVariant;
}

async function copyWithToast(text: string) {
  const outcome = await copyToClipboard(text);
  if (outcome === 'copied') toastSuccess('Copied');
  else if (outcome === 'unavailable') toastError('Copy not available');
  else toastError('Unable to copy');
}

export function TaskReviewPanel({
  action,
  onClose,
  onOpenRecording,
  onActionExported,
  onUpdateDueDate,
  defaultProviderByCategory,
  variant = 'modal',
}: TaskReviewPanelProps) {
  const navigate = useNavigate();
  const statuses = useIntegrationStatuses();
  const draft = useReviewDraft(action, onUpdateDueDate);
  const { exportingTo, exportTo } = useReviewExport({
    action,
    exportToProvider: statuses.exportToProvider,
    onActionExported,
    afterSuccess: () => {
      if (variant === 'modal') onClose();
    },
  });
  const connected = INTEGRATION_PROVIDERS.filter((provider) => statuses[provider]);

  return (
    <ReviewFrame variant={variant} onClose={onClose}>
      <div className="flex flex-col gap-5">
        <ReviewHeading
          action={action}
          chipDue={draft.chipDue}
          defaultProviderByCategory={defaultProviderByCategory}
          onOpenRecording={onOpenRecording}
        />
        <ReviewDraftCard
          action={action}
          draft={draft}
          onCopy={() => void copyWithToast(draft.copyText)}
        />
        <ReviewExportSection
          loading={statuses.statusLoading}
          connected={connected}
          exportingTo={exportingTo}
          onExport={(provider) => void exportTo(provider)}
          onConnect={() => {
            onClose();
            void navigate('/app/settings/integrations');
          }}
        />
      </div>
    </ReviewFrame>
  );
}
