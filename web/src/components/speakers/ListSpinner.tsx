// Shown in place of a list while it loads.
import { Loader2 } from 'lucide-react';

export function ListSpinner({ label }: { label: string }) {
  return (
    <div className="flex justify-center py-6">
      <Loader2 className="h-5 w-5 animate-spin text-[#8E8E93]" aria-label={label} />
    </div>
  );
}
