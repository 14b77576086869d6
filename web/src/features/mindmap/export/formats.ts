export type MindMapFormat = 'png' | 'svg' | 'pdf' | 'opml';

export const DOWNLOAD_ITEMS: { format: MindMapFormat; label: string }[] = [
  { format: 'png', label: 'Download PNG' },
  { format: 'svg', label: 'Download SVG' },
  { format: 'pdf', label: 'Download PDF' },
  { format: 'opml', label: 'Download OPML' },
];
