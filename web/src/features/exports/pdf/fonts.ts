// The typefaces the export documents are set in. They ship with the interface; each run of
// an export fetches them once, and a file that cannot be fetched is left out (its text
// falls back to Helvetica).
import { bytesToBase64 } from '../../../platform/desktop/base64';

export const FONT_FILES = {
  interRegular: 'Inter-Regular.ttf',
  interBold: 'Inter-Bold.ttf',
  serif: 'InstrumentSerif-Regular.ttf',
} as const;

export type FontKey = keyof typeof FONT_FILES;

/** Font file name → its bytes as base64, for the fonts that could be fetched. */
export type ExportFonts = Partial<Record<FontKey, string>>;

export type FontFetcher = (fileName: string) => Promise<Uint8Array | undefined>;

const fetchShippedFont: FontFetcher = async (fileName) => {
  const response = await fetch(`/fonts/${fileName}`);
  if (!response.ok) return undefined;
  return new Uint8Array(await response.arrayBuffer());
};

export async function loadExportFonts(
  fetchFont: FontFetcher = fetchShippedFont,
): Promise<ExportFonts> {
  const keys = Object.keys(FONT_FILES) as FontKey[];
  const loaded = await Promise.all(
    keys.map(async (key) => {
      try {
        const bytes = await fetchFont(FONT_FILES[key]);
        return bytes && bytes.length > 0 ? bytesToBase64(bytes) : undefined;
      } catch {
        return undefined;
      }
    }),
  );
  const fonts: ExportFonts = {};
  keys.forEach((key, index) => {
    const data = loaded[index];
    if (data) fonts[key] = data;
  });
  return fonts;
}

/** Fetches the fonts at the first call and answers the same fonts after it. */
export function fontsOnce(fetchFont?: FontFetcher): () => Promise<ExportFonts> {
  let pending: Promise<ExportFonts> | undefined;
  return () => (pending ??= loadExportFonts(fetchFont));
}
