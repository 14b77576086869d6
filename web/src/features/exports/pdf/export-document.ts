// The layout every exported PDF shares: A4 in points, the brand header on the first page,
// a footer with the page count on every page, and page breaks before content that would
// run into the footer.
import { jsPDF } from 'jspdf';
import { formatClockSeconds, formatShortDate } from '../../../lib/recordings/model/dates';
import { FONT_FILES, type ExportFonts, type FontKey } from './fonts';

export const LAYOUT = {
  margin: 35,
  lineHeight: 18,
  bodySize: 13,
  metaSize: 10,
  pageNumberSize: 10,
  taglineSize: 9,
  brandSize: 18,
  titleSize: 20,
  footerSpace: 50,
  tagline: 'Your personal AI assistant',
} as const;

type Rgb = readonly [number, number, number];
export const BLACK: Rgb = [0, 0, 0];
export const GREY: Rgb = [107, 114, 128];
const RULE: Rgb = [192, 192, 192];

export type Family = 'Inter' | 'InstrumentSerif';
export type Style = 'normal' | 'bold';

const REGISTERED: Record<FontKey, [Family, Style]> = {
  interRegular: ['Inter', 'normal'],
  interBold: ['Inter', 'bold'],
  serif: ['InstrumentSerif', 'normal'],
};

export interface DocumentHeading {
  title: string;
  /** The recording's title, which the file carries as its own (a reader's window shows it). */
  recordingTitle?: string;
  /** Seconds; shown beside the date when above 0. */
  duration?: number | null;
  fonts: ExportFonts;
  now?: Date;
}

/** The file's own title: the recording's, with what the document holds as its subject. */
export function documentProperties(
  recordingTitle: string | undefined,
  kind: string,
): { title: string; subject: string } {
  return { title: recordingTitle?.trim() || kind, subject: kind };
}

export class ExportDocument {
  readonly pdf: jsPDF;
  readonly pageWidth: number;
  readonly pageHeight: number;
  readonly textWidth: number;
  y: number = LAYOUT.margin;
  private readonly families = new Set<string>();

  constructor(heading: DocumentHeading) {
    this.pdf = new jsPDF({ unit: 'pt', format: 'a4', orientation: 'portrait' });
    this.pageWidth = this.pdf.internal.pageSize.getWidth();
    this.pageHeight = this.pdf.internal.pageSize.getHeight();
    this.textWidth = this.pageWidth - 2 * LAYOUT.margin;
    this.pdf.setDocumentProperties(documentProperties(heading.recordingTitle, heading.title));
    for (const key of Object.keys(REGISTERED) as FontKey[]) {
      const data = heading.fonts[key];
      if (!data) continue;
      const [family, style] = REGISTERED[key];
      this.pdf.addFileToVFS(FONT_FILES[key], data);
      this.pdf.addFont(FONT_FILES[key], family, style);
      this.families.add(`${family}/${style}`);
    }
    this.drawHeader(heading);
  }

  /** Selects a font, or Helvetica of the same weight when that one is not embedded. */
  font(family: Family, style: Style, size: number, color: Rgb = BLACK): void {
    if (this.families.has(`${family}/${style}`)) this.pdf.setFont(family, style);
    else this.pdf.setFont('helvetica', style);
    this.pdf.setFontSize(size);
    this.pdf.setTextColor(color[0], color[1], color[2]);
  }

  split(text: string, width: number = this.textWidth): string[] {
    return this.pdf.splitTextToSize(text, width) as string[];
  }

  /** Starts a new page when `needed` points would reach into the footer. */
  ensureSpace(needed = 36): void {
    if (this.y + needed > this.pageHeight - LAYOUT.footerSpace) {
      this.pdf.addPage();
      this.y = LAYOUT.margin;
    }
  }

  text(text: string, x: number = LAYOUT.margin): void {
    this.pdf.text(text, x, this.y);
  }

  /** Each wrapped piece after a page-break check, `step` points apart. */
  paragraph(text: string, step: number, x: number = LAYOUT.margin, width?: number): void {
    for (const piece of this.split(text, width)) {
      this.ensureSpace();
      this.text(piece, x);
      this.y += step;
    }
  }

  /** A grey note where content would stand. */
  note(text: string): void {
    this.font('Inter', 'normal', LAYOUT.bodySize, GREY);
    this.paragraph(text, LAYOUT.lineHeight);
  }

  rule(y: number, width: number): void {
    this.pdf.setDrawColor(RULE[0], RULE[1], RULE[2]);
    this.pdf.setLineWidth(width);
    this.pdf.line(LAYOUT.margin, y, this.pageWidth - LAYOUT.margin, y);
  }

  /** The finished document with a footer on every page. */
  finish(): Uint8Array {
    const pages = this.pdf.getNumberOfPages();
    const baseline = this.pageHeight - 20;
    for (let page = 1; page <= pages; page++) {
      this.pdf.setPage(page);
      this.rule(baseline - 15, 0.5);
      this.font('Inter', 'normal', LAYOUT.taglineSize, GREY);
      this.pdf.text(LAYOUT.tagline, LAYOUT.margin, baseline);
      this.font('Inter', 'normal', LAYOUT.pageNumberSize, GREY);
      this.pdf.text(`Page ${page} of ${pages}`, this.pageWidth - LAYOUT.margin, baseline, {
        align: 'right',
      });
    }
    return new Uint8Array(this.pdf.output('arraybuffer'));
  }

  private drawHeader({ title, duration, now = new Date() }: DocumentHeading): void {
    const { margin } = LAYOUT;
    this.font('InstrumentSerif', 'normal', LAYOUT.brandSize);
    this.pdf.text('Tolvek', margin, this.y + 4);
    const clock = duration && duration > 0 ? formatClockSeconds(duration) : undefined;
    const dateLine = clock ? `${formatShortDate(now)}  •  ${clock}` : formatShortDate(now);
    this.font('Inter', 'normal', LAYOUT.metaSize, GREY);
    this.pdf.text(dateLine, this.pageWidth - margin, this.y + 4, { align: 'right' });
    this.y += 16;
    this.font('Inter', 'normal', LAYOUT.taglineSize, GREY);
    this.text(LAYOUT.tagline);
    this.y += 18;
    this.font('InstrumentSerif', 'normal', LAYOUT.titleSize);
    this.text(title);
    this.y += 12;
    this.rule(this.y, 1);
    this.y += 20;
  }
}
