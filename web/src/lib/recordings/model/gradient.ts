// A recording's artwork: a 3 × 3 mesh of points with one colour each. It is derived from
// the recording's id, so every copy of the app draws the same picture for the same recording.
import { hashString, SeededRandom, SystemRandom, type RandomSource } from './random';

export interface GradientVertex {
  x: number;
  y: number;
}

export interface GradientData {
  /** 9 points, rows top first, each row left to right; may lie slightly outside 0..1. */
  vertices: GradientVertex[];
  /** One 0xAARRGGBB colour per vertex, alpha 255. */
  colors: number[];
  themeName: string;
  patternName: string;
}

const PATTERNS = ['organic', 'dramatic', 'random'] as const;
type Pattern = (typeof PATTERNS)[number];

const THEMES = ['Analogous', 'Triadic', 'Sunset', 'Ocean', 'Galaxy'] as const;
type Theme = (typeof THEMES)[number];

const PATTERN_NAMES: Record<string, string> = {
  organic: 'Organic Flow',
  dramatic: 'Dramatic',
  random: 'Random',
};

const GRID = 3;
const COLOR_COUNT = GRID * GRID;

export function patternDisplayName(pattern: string): string {
  return PATTERN_NAMES[pattern] ?? 'Unknown';
}

/** HSL (hue in degrees, saturation and lightness 0..1) to an opaque 0xAARRGGBB number. */
export function hslToArgb(h: number, s: number, l: number): number {
  const t = h / 360;
  let red = l;
  let green = l;
  let blue = l;
  if (s !== 0) {
    const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const p = 2 * l - q;
    const channel = (x: number) => {
      if (x < 0) x += 1;
      if (x > 1) x -= 1;
      if (x < 1 / 6) return p + (q - p) * 6 * x;
      if (x < 1 / 2) return q;
      if (x < 2 / 3) return p + (q - p) * (2 / 3 - x) * 6;
      return p;
    };
    red = channel(t + 1 / 3);
    green = channel(t);
    blue = channel(t - 1 / 3);
  }
  const byte = (value: number) => Math.round(value * 255);
  return ((255 << 24) | (byte(red) << 16) | (byte(green) << 8) | byte(blue)) >>> 0;
}

function gridVertices(pattern: Pattern, rng: RandomSource, n = GRID): GradientVertex[] {
  const vertices: GradientVertex[] = [];
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      let x: number;
      if (c === 0) x = r === 0 ? -0.06 : 0;
      else if (c === n - 1) x = r === 0 ? 1.3 : r === n - 1 ? 1 : 1.1;
      else x = c / (n - 1);
      let y: number;
      if (r === 0) y = -0.08;
      else if (r === n - 1) y = 1;
      else y = r / (n - 1);

      const interior = r > 0 && r < n - 1 && c > 0 && c < n - 1;
      if (interior) {
        if (pattern === 'organic') {
          x += Math.sin(((r + c) * Math.PI) / (n * 0.5)) * 0.12;
          y += Math.cos(((r - c) * Math.PI) / (n * 0.5)) * 0.12;
        } else {
          const spread = pattern === 'dramatic' ? 0.12 : 0.15;
          x += (rng.next() - 0.5) * spread;
          y += (rng.next() - 0.5) * spread;
        }
      }
      vertices.push({ x, y });
    }
  }
  return vertices;
}

// Themes whose colours take their hue from a list: saturation and lightness are a base
// plus a random amount up to the second number.
const HUE_LIST_THEMES = {
  Sunset: { hues: [15, 30, 45, 300, 320, 340], saturation: [0.7, 0.2], lightness: [0.5, 0.4] },
  Ocean: { hues: [180, 195, 210, 225, 240, 255], saturation: [0.6, 0.3], lightness: [0.5, 0.4] },
  Galaxy: { hues: [240, 260, 280, 300, 320], saturation: [0.6, 0.3], lightness: [0.4, 0.5] },
} as const;

// A hue taken from a list can be missing (nextInt reached the list's length): the colour
// then comes out grey at the drawn lightness, as stored pictures already show it.
function pick(hues: readonly number[], rng: RandomSource): number {
  return hues[rng.nextInt(hues.length)] ?? Number.NaN;
}

function themeColors(theme: Theme, rng: RandomSource, k = COLOR_COUNT): number[] {
  const colors: number[] = [];
  switch (theme) {
    case 'Triadic': {
      const base = rng.nextInRange(0, 360);
      const hues = [base, (base + 120) % 360, (base + 240) % 360];
      for (let i = 0; i < k; i++) {
        const jitter = (rng.next() - 0.5) * 15;
        const h = ((hues[i % 3] ?? base) + jitter + 360) % 360;
        const s = 0.45 + rng.nextInRange(0, 0.4);
        const l = 0.5 + rng.nextInRange(0, 0.4);
        colors.push(hslToArgb(h, s, l));
      }
      return colors;
    }
    case 'Sunset':
    case 'Ocean':
    case 'Galaxy': {
      const { hues, saturation, lightness } = HUE_LIST_THEMES[theme];
      for (let i = 0; i < k; i++) {
        const h = pick(hues, rng);
        const s = saturation[0] + rng.nextInRange(0, saturation[1]);
        const l = lightness[0] + rng.nextInRange(0, lightness[1]);
        colors.push(hslToArgb(h, s, l));
      }
      return colors;
    }
    default: {
      const base = rng.nextInRange(0, 360);
      const spread = 25 + rng.nextInRange(0, 20);
      for (let i = 0; i < k; i++) {
        const h = (base + (i * spread) / (k - 1) + 360) % 360;
        const s = 0.5 + rng.nextInRange(0, 0.4);
        const l = 0.5 + rng.nextInRange(0, 0.4);
        colors.push(hslToArgb(h, s, l));
      }
      return colors;
    }
  }
}

function drawGradient(rng: RandomSource): GradientData {
  const pattern = PATTERNS[rng.nextInt(PATTERNS.length)] ?? 'organic';
  const theme = THEMES[rng.nextInt(THEMES.length)] ?? 'Analogous';
  const vertices = gridVertices(pattern, rng);
  const colors = themeColors(theme, rng);
  return { vertices, colors, themeName: theme, patternName: patternDisplayName(pattern) };
}

/** The artwork of a recording: the same id (surrounding white space aside) always gives the same picture. */
export function gradientFromId(id: string): GradientData {
  const seedText = id.trim() || 'tolvek';
  return drawGradient(new SeededRandom(hashString(seedText)));
}

/** Artwork for a recording whose id is not known yet. */
export function randomGradient(): GradientData {
  return drawGradient(new SystemRandom());
}
