// The exported PDF documents embed the interface's own typefaces. The PDF writer reads
// TrueType only, while the font packages ship WOFF; this plugin unpacks the WOFF files into
// plain TrueType and serves them under /fonts in development and in the built assets.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { inflateSync } from 'node:zlib';
import type { Plugin } from 'vite';

const require = createRequire(import.meta.url);

/** Served name → the WOFF file it is unpacked from. */
export const EXPORT_FONTS: Record<string, string> = {
  'Inter-Regular.ttf': '@fontsource/inter/files/inter-latin-400-normal.woff',
  'Inter-Bold.ttf': '@fontsource/inter/files/inter-latin-700-normal.woff',
  'InstrumentSerif-Regular.ttf':
    '@fontsource/instrument-serif/files/instrument-serif-latin-400-normal.woff',
};

const WOFF_HEADER = 44;
const WOFF_ENTRY = 20;
const SFNT_HEADER = 12;
const SFNT_ENTRY = 16;

const align4 = (value: number) => (value + 3) & ~3;

/** The TrueType font inside a WOFF 1.0 file. */
export function woffToTrueType(woff: Uint8Array): Uint8Array {
  const input = new DataView(woff.buffer, woff.byteOffset, woff.byteLength);
  if (input.getUint32(0) !== 0x774f4646) throw new Error('Not a WOFF file');
  const flavor = input.getUint32(4);
  const count = input.getUint16(12);
  const tables = Array.from({ length: count }, (_, index) => {
    const at = WOFF_HEADER + index * WOFF_ENTRY;
    const offset = input.getUint32(at + 4);
    const compressed = input.getUint32(at + 8);
    const original = input.getUint32(at + 12);
    const stored = woff.subarray(offset, offset + compressed);
    const data = compressed < original ? new Uint8Array(inflateSync(stored)) : stored;
    if (data.length !== original) throw new Error('WOFF table has the wrong length');
    return { tag: input.getUint32(at), checksum: input.getUint32(at + 16), data };
  });

  let size = SFNT_HEADER + count * SFNT_ENTRY;
  for (const table of tables) size += align4(table.data.length);
  const out = new Uint8Array(size);
  const view = new DataView(out.buffer);
  const power = 2 ** Math.floor(Math.log2(count));
  view.setUint32(0, flavor);
  view.setUint16(4, count);
  view.setUint16(6, power * 16);
  view.setUint16(8, Math.log2(power));
  view.setUint16(10, count * 16 - power * 16);
  let offset = SFNT_HEADER + count * SFNT_ENTRY;
  tables.forEach((table, index) => {
    const at = SFNT_HEADER + index * SFNT_ENTRY;
    view.setUint32(at, table.tag);
    view.setUint32(at + 4, table.checksum);
    view.setUint32(at + 8, offset);
    view.setUint32(at + 12, table.data.length);
    out.set(table.data, offset);
    offset += align4(table.data.length);
  });
  return out;
}

const unpack = (source: string) => woffToTrueType(readFileSync(require.resolve(source)));

export function exportFontBytes(name: string): Uint8Array | undefined {
  const source = EXPORT_FONTS[name];
  return source ? unpack(source) : undefined;
}

export function exportFonts(): Plugin {
  return {
    name: 'tolvek-export-fonts',
    configureServer(server) {
      server.middlewares.use('/fonts', (req, res, next) => {
        const name = (req.url ?? '').replace(/^\//, '').split('?')[0] ?? '';
        const bytes = exportFontBytes(name);
        if (!bytes) return next();
        res.setHeader('Content-Type', 'font/ttf');
        res.end(Buffer.from(bytes));
      });
    },
    generateBundle() {
      for (const [name, source] of Object.entries(EXPORT_FONTS)) {
        this.emitFile({ type: 'asset', fileName: `fonts/${name}`, source: unpack(source) });
      }
    },
  };
}
