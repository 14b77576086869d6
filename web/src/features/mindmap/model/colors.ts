// Node colours: the service names a palette colour or sends a hexadecimal text.
import { DEFAULT_NODE_COLOR, LAYOUT } from './constants';

const NAMED: Record<string, string> = {
  'Colors.green': '#4CAF50',
  'Colors.purple': '#9C27B0',
  'Colors.pink': '#E91E63',
  'Colors.yellow': '#FFEB3B',
  'Colors.red': '#F44336',
  'Colors.blue': '#2196F3',
  'Colors.orange': '#FF9800',
  'Colors.teal': '#009688',
  'Colors.cyan': '#00BCD4',
  'Colors.brown': '#795548',
  'Colors.grey': '#9E9E9E',
  'Colors.indigo': '#3F51B5',
};

/** "#RRGGBB" for a palette name or a 3, 6 or 8 digit hex text (8 digits: alpha first). */
export function resolveColor(color: string | undefined): string {
  if (!color) return DEFAULT_NODE_COLOR;
  const named = NAMED[color];
  if (named) return named;
  const digits = color.trim().toUpperCase().replaceAll('#', '');
  if (!/^[0-9A-F]+$/.test(digits)) return DEFAULT_NODE_COLOR;
  if (digits.length === 3) return `#${[...digits].map((digit) => digit + digit).join('')}`;
  if (digits.length === 6) return `#${digits}`;
  if (digits.length === 8) return `#${digits.slice(2)}`;
  return DEFAULT_NODE_COLOR;
}

/** White moved a little towards `hex` ("#RRGGBB"), for a node's background. */
export function tintOf(hex: string, amount: number = LAYOUT.nodeColorBlendAmount): string {
  const channels = [1, 3, 5].map((start) => parseInt(hex.slice(start, start + 2), 16));
  const blended = channels.map((channel) => Math.round(255 + (channel - 255) * amount));
  return `#${blended.map((channel) => channel.toString(16).padStart(2, '0').toUpperCase()).join('')}`;
}
