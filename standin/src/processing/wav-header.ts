// What a WAV file's header says: its channels and, from its byte rate and data size, its
// length. Other formats (and damaged headers) give undefined.

export interface WavFormat {
  channels: number;
  /** Seconds of audio in the data chunk (or in what of it the file holds). */
  seconds: number;
}

export function wavFormat(bytes: Buffer): WavFormat | undefined {
  if (bytes.length < 12 || bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE')
    return undefined;
  let channels: number | undefined;
  let byteRate: number | undefined;
  let offset = 12;
  while (offset + 8 <= bytes.length) {
    const id = bytes.toString('latin1', offset, offset + 4);
    const size = bytes.readUInt32LE(offset + 4);
    if (id === 'fmt ' && offset + 16 <= bytes.length) {
      channels = bytes.readUInt16LE(offset + 10);
      byteRate = bytes.readUInt32LE(offset + 16);
    } else if (id === 'data') {
      if (!channels || !byteRate) return undefined;
      const held = Math.min(size, bytes.length - offset - 8);
      return { channels, seconds: held / byteRate };
    }
    offset += 8 + size + (size % 2);
  }
  return undefined;
}
