// The Home tab with the dialogs and panels that live around the library.
import { useState } from 'react';
import { LibraryHome } from './LibraryHome';
import {
  CommandPaletteSeam,
  DeviceSyncSheetSeam,
  ImportDialogSeam,
  MindMapRendererSeam,
} from './seams';

export function LibraryHomePage() {
  const [importOpen, setImportOpen] = useState(false);
  return (
    <>
      <LibraryHome onImport={() => setImportOpen(true)} />
      <ImportDialogSeam open={importOpen} onClose={() => setImportOpen(false)} />
      <CommandPaletteSeam />
      <DeviceSyncSheetSeam open={false} />
      <MindMapRendererSeam />
    </>
  );
}
