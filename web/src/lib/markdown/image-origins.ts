// Whether an image in the service's Markdown may load: only over the service's own and its
// storage's origins (https, or the local stand-in's http).
import { config } from '../config';

export function isServiceImage(
  src: string | undefined,
  origins: readonly string[] = config.imageOrigins,
): src is string {
  if (!src) return false;
  try {
    const url = new URL(src);
    return !url.username && !url.password && origins.includes(url.origin);
  } catch {
    return false;
  }
}
