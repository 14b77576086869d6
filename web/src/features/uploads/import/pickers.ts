// The system's file chooser for imports. The desktop asks the host's chooser, which hands
// back paths (and lets this window read them); a browser uses a hidden file input.
import { open } from '../../../platform/desktop/dialog';
import { isDesktop } from '../../../platform/host';
import {
  importFileFromBlob,
  importFileFromPath,
  importFilesFromPaths,
  type ImportFile,
} from './import-file';
import { IMPORT_EXTENSIONS, importAcceptList } from './import-types';

const CHOOSER_TITLE = 'Import Recording';
const HOST_FILTER = [
  {
    name: 'Audio and video',
    extensions: [...new Set(IMPORT_EXTENSIONS.map((extension) => extension.slice(1)))],
  },
];

function chooseInBrowser(multiple: boolean): Promise<File[]> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = importAcceptList;
    input.multiple = multiple;
    input.style.display = 'none';
    const finish = (files: File[]) => {
      input.remove();
      resolve(files);
    };
    input.addEventListener('change', () => finish(Array.from(input.files ?? [])));
    input.addEventListener('cancel', () => finish([]));
    document.body.appendChild(input);
    input.click();
  });
}

export async function selectAudioFile(): Promise<ImportFile | null> {
  console.log('[DesktopUpload][selectAudioFile] Opening file picker...');
  let file: ImportFile | null;
  if (isDesktop()) {
    const path = await open({ title: CHOOSER_TITLE, multiple: false, filters: HOST_FILTER });
    file = path ? await importFileFromPath(path) : null;
  } else {
    const [picked] = await chooseInBrowser(false);
    file = picked ? importFileFromBlob(picked) : null;
  }
  console.log(
    file
      ? `[DesktopUpload][selectAudioFile] Selected: ${file.name}`
      : '[DesktopUpload][selectAudioFile] Selection cancelled',
  );
  return file;
}

export async function selectMultipleAudioFiles(): Promise<ImportFile[]> {
  console.log('[DesktopUpload][selectMultipleAudioFiles] Opening multi-file picker...');
  let files: ImportFile[];
  if (isDesktop()) {
    const paths = await open({ title: CHOOSER_TITLE, multiple: true, filters: HOST_FILTER });
    files = paths ? await importFilesFromPaths(paths) : [];
  } else {
    files = (await chooseInBrowser(true)).map(importFileFromBlob);
  }
  console.log(
    files.length > 0
      ? `[DesktopUpload][selectMultipleAudioFiles] Selected ${files.length} file(s)`
      : '[DesktopUpload][selectMultipleAudioFiles] Selection cancelled',
  );
  return files;
}
