// How long a WAV recording is, from the start of its file: the format chunk's byte rate
// and the data chunk's size (or what of it the file holds, for a recorder that never
// wrote the size). Anything else, or a header past the bytes given, has no length here.

/** How much of a file's start `wavSeconds` wants to see. */
export const WAV_HEADER_READ_BYTES = 4096;

const text = (bytes: Uint8Array, at: number) => String.fromCharCode(...bytes.subarray(at, at + 4));

/** Seconds of audio in a WAV file of `fileSize` bytes that begins with `head`. */
export function wavSeconds(head: Uint8Array, fileSize: number): number | undefined {
  if (head.length < 12 || text(head, 0) !== 'RIFF' || text(head, 8) !== 'WAVE') return undefined;
  const view = new DataView(head.buffer, head.byteOffset, head.byteLength);
  let byteRate = 0;
  for (let at = 12; at + 8 <= head.length;) {
    const id = text(head, at);
    const size = view.getUint32(at + 4, true);
    if (id === 'fmt ' && at + 16 <= head.length) {
      byteRate = view.getUint32(at + 16, true);
    } else if (id === 'data') {
      if (byteRate === 0) return undefined;
      const held = Math.max(0, fileSize - at - 8);
      return (size === 0 ? held : Math.min(size, held)) / byteRate;
    }
    at += 8 + size + (size % 2);
  }
  return undefined;
}
