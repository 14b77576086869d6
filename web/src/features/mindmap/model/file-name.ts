// Names of downloaded maps: "weekly-sync-context-map".
import { slugify } from '../../../lib/recordings/model/slugify';
import { MIND_MAP_NAMES, type MindMapType } from './types';

export function mindMapFileBase(type: MindMapType | undefined, recordingTitle: string): string {
  const typeSlug = slugify(type ? MIND_MAP_NAMES[type] : 'mindmap', '') || 'mindmap';
  const titleSlug = slugify(recordingTitle, '');
  return titleSlug ? `${titleSlug}-${typeSlug}` : typeSlug;
}
