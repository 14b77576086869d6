// A plain US Letter document in Helvetica: a title and wrapped lines. The library's single
// export writes its action items and transcript this way.
import { jsPDF } from 'jspdf';
import { documentProperties } from './export-document';

const MARGIN = 40;
const LINE_HEIGHT = 16;

export function plainDocument(
  title: string,
  lines: readonly string[],
  recordingTitle?: string,
): Uint8Array {
  const pdf = new jsPDF({ unit: 'pt', format: 'letter', orientation: 'portrait' });
  pdf.setDocumentProperties(documentProperties(recordingTitle, title));
  const width = pdf.internal.pageSize.getWidth() - 2 * MARGIN;
  const bottom = pdf.internal.pageSize.getHeight() - MARGIN;
  pdf.setFont('helvetica', 'normal');
  pdf.setFontSize(18);
  pdf.text(title, MARGIN, MARGIN);
  let y = 64;
  pdf.setFontSize(11);
  for (const line of lines) {
    for (const piece of pdf.splitTextToSize(line, width) as string[]) {
      if (y > bottom) {
        pdf.addPage();
        y = MARGIN;
      }
      pdf.text(piece, MARGIN, y);
      y += LINE_HEIGHT;
    }
    y += 4;
  }
  return new Uint8Array(pdf.output('arraybuffer'));
}
