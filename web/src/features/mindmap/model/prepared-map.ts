// A summary's map made ready to draw: parsed, its canvas measured, a speaker map turned
// into its flow map.
import { canvasBounds } from './canvas-bounds';
import { drawMap, type MapDrawing } from './drawing';
import { isEmptyMap } from './parse';
import { speakerToFlow } from './speaker-to-flow';
import type { MindMap, Size } from './types';

export interface PreparedMap {
  /** The map as drawn and exported (a speaker map already converted). */
  map: Exclude<MindMap, { type: 'speaker' }>;
  canvas: Size;
  /** The drawing, with shadows left to the view. */
  drawing: MapDrawing;
}

const drawable = (map: MindMap) => (map.type === 'speaker' ? speakerToFlow(map) : map);

/** The tab measures the canvas on the map as sent, then draws its flow form. */
export function prepareForTab(map: MindMap | undefined): PreparedMap | undefined {
  if (!map || isEmptyMap(map)) return undefined;
  const shown = drawable(map);
  const canvas = canvasBounds(map);
  return { map: shown, canvas, drawing: drawMap(shown, canvas) };
}

/** The exports convert first and measure the converted map. */
export function prepareForExport(map: MindMap | undefined): PreparedMap | undefined {
  if (!map) return undefined;
  const shown = drawable(map);
  const canvas = canvasBounds(shown);
  return { map: shown, canvas, drawing: drawMap(shown, canvas) };
}
