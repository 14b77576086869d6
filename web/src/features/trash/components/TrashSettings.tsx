// The "Storage" section: the recycle bin's first 20 items with restore, permanent
// deletion and emptying.
import { RotateCcw, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { ConfirmDialog, Spinner } from '../../../components/settings/Dialog';
import { SettingsPageHeader } from '../../../components/settings/SettingsRows';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useRecycleBin } from '../hooks/useRecycleBin';
import { binDuration, deletedOn, type BinItem } from '../model/bin-item';

const titleOf = (item: BinItem) => item.name || 'Untitled Recording';

function BinRow({
  item,
  onRestore,
  onDelete,
  restoring,
  deleting,
}: {
  item: BinItem;
  onRestore: () => void;
  onDelete: () => void;
  restoring: boolean;
  deleting: boolean;
}) {
  const duration = binDuration(item.duration);
  return (
    <li className="flex items-center gap-3 px-4 py-3">
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-medium text-gray-900">{titleOf(item)}</p>
        <p className="text-xs text-gray-500">
          Deleted {deletedOn(item.deleted_at)}
          {duration && <> · {duration}</>} ·{' '}
          <span className="text-orange-600">{item.days_remaining} days left</span>
        </p>
      </div>
      <button
        type="button"
        title="Restore"
        aria-label="Restore"
        disabled={restoring}
        onClick={onRestore}
        className="rounded-lg p-2 text-gray-600 hover:bg-gray-100 disabled:opacity-50"
      >
        <RotateCcw className="h-4 w-4" />
      </button>
      <button
        type="button"
        title="Delete permanently"
        aria-label="Delete permanently"
        disabled={deleting}
        onClick={onDelete}
        className="rounded-lg p-2 text-red-600 hover:bg-red-50 disabled:opacity-50"
      >
        <Trash2 className="h-4 w-4" />
      </button>
    </li>
  );
}

export function TrashSettings() {
  const bin = useRecycleBin(1, 20);
  const [deleting, setDeleting] = useState<BinItem | null>(null);
  const [emptying, setEmptying] = useState(false);

  async function restore(item: BinItem) {
    try {
      await bin.restoreItem(item.id, item.original_id);
      toastSuccess('Recording restored');
    } catch (cause) {
      console.error('Failed to restore item:', cause);
      toastError('Failed to restore recording');
    }
  }

  async function deleteForever(item: BinItem) {
    try {
      await bin.deleteItem(item.id);
      setDeleting(null);
    } catch (cause) {
      console.error('Failed to delete item:', cause);
    }
  }

  async function emptyAll() {
    try {
      await bin.emptyRecycleBin();
      setEmptying(false);
    } catch (cause) {
      console.error('Failed to empty recycle bin:', cause);
    }
  }

  const danger =
    'flex items-center gap-2 rounded-lg bg-red-600 px-4 py-2 text-sm font-medium text-white disabled:opacity-50';
  return (
    <div data-section="trash" className="mx-auto max-w-2xl">
      <SettingsPageHeader
        backTo="/app/settings"
        title="Trash"
        subtitle={bin.total > 0 ? `${bin.total} items` : undefined}
        actions={
          bin.items.length > 0 && (
            <button
              type="button"
              disabled={bin.isEmptying}
              onClick={() => setEmptying(true)}
              className={danger}
            >
              {bin.isEmptying ? <Spinner /> : <Trash2 className="h-4 w-4" />}
              Empty Trash
            </button>
          )
        }
      />
      {bin.isLoading ? (
        <ul aria-label="Loading" className="space-y-2">
          {[0, 1, 2].map((row) => (
            <li key={row} className="h-14 animate-pulse rounded-xl bg-gray-100" />
          ))}
        </ul>
      ) : bin.items.length === 0 ? (
        <div className="py-16 text-center">
          <p className="text-sm font-medium text-gray-900">Trash is empty</p>
          <p className="mt-1 text-sm text-gray-500">
            Deleted recordings will appear here for 30 days
          </p>
        </div>
      ) : (
        <ul className="divide-y divide-gray-100 rounded-2xl border border-gray-200">
          {bin.items.map((item) => (
            <BinRow
              key={item.id}
              item={item}
              restoring={bin.isRestoring}
              deleting={bin.isDeleting}
              onRestore={() => void restore(item)}
              onDelete={() => setDeleting(item)}
            />
          ))}
        </ul>
      )}

      <ConfirmDialog
        open={deleting !== null}
        onClose={() => setDeleting(null)}
        title="Delete Permanently"
        confirmLabel="Delete Forever"
        pending={bin.isDeleting}
        onConfirm={() => deleting && void deleteForever(deleting)}
      >
        Are you sure you want to permanently delete{' '}
        <strong>&quot;{deleting && titleOf(deleting)}&quot;</strong>? This recording will be gone
        forever.
      </ConfirmDialog>
      <ConfirmDialog
        open={emptying}
        onClose={() => setEmptying(false)}
        title="Empty Trash"
        confirmLabel="Empty Trash"
        pending={bin.isEmptying}
        onConfirm={() => void emptyAll()}
      >
        This will permanently delete all {bin.total} items in your trash.
      </ConfirmDialog>
    </div>
  );
}
