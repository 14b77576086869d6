// Speech to text on this machine with Debian's pocketsphinx (US English model): what the
// stand-in hears in uploaded recordings and on its speech socket. Audio goes through sox
// to 16 kHz mono, one channel at a time (a channel that repeats an earlier one is heard
// once), and pocketsphinx_continuous reports each utterance's words with their times.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { decodedWav, ProcessingFailure, sameSound, UNREADABLE_AUDIO } from './decode-audio.ts';
import { wavFormat } from './wav-header.ts';

const run = promisify(execFile);
const RUN_LIMIT_MS = 600_000;

export interface Utterance {
  text: string;
  start: number;
  end: number;
}

const WORD_LINE = /^(\S+) (\d+(?:\.\d+)?) (\d+(?:\.\d+)?) (\d+(?:\.\d+)?)$/;
const FILLERS = new Set(['<sil>', '[noise]', '<noise>', '++noise++', '[breath]']);

/** The utterances in pocketsphinx_continuous's "-time yes" report, words joined, fillers left out. */
export function parseTimedWords(report: string): Utterance[] {
  const utterances: Utterance[] = [];
  let words: { word: string; start: number; end: number }[] | null = null;
  for (const line of report.split('\n')) {
    const match = WORD_LINE.exec(line.trim());
    if (!match) continue;
    const [, token, start, end] = match;
    if (token === '<s>') {
      words = [];
    } else if (token === '</s>') {
      if (words?.length) {
        utterances.push({
          text: words.map((w) => w.word).join(' '),
          start: words[0].start,
          end: words[words.length - 1].end,
        });
      }
      words = null;
    } else if (words && !FILLERS.has(token.toLowerCase())) {
      // Alternative pronunciations are marked "word(2)".
      words.push({ word: token.replace(/\(\d+\)$/, ''), start: Number(start), end: Number(end) });
    }
  }
  return utterances;
}

/** 16-bit mono PCM at 16 kHz as a WAV file. */
export function monoWav(pcm: Buffer, rate = 16_000): Buffer {
  const header = Buffer.alloc(44);
  header.write('RIFF', 0, 'latin1');
  header.writeUInt32LE(36 + pcm.length, 4);
  header.write('WAVEfmt ', 8, 'latin1');
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(rate, 24);
  header.writeUInt32LE(rate * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36, 'latin1');
  header.writeUInt32LE(pcm.length, 40);
  return Buffer.concat([header, pcm]);
}

async function recognise(file: string): Promise<Utterance[]> {
  const { stdout } = await run('pocketsphinx_continuous', ['-infile', file, '-time', 'yes', '-logfn', '/dev/null'], {
    timeout: RUN_LIMIT_MS,
    maxBuffer: 64 * 1024 * 1024,
  });
  return parseTimedWords(stdout);
}

/**
 * What was said on each distinct channel of an audio file (channel 0 first), in any format
 * ffmpeg reads; a channel carrying the same sound as an earlier one is left out.
 */
export async function transcribeAudio(bytes: Buffer): Promise<Utterance[][]> {
  const dir = await mkdtemp(join(tmpdir(), 'standin-speech-'));
  try {
    const input = join(dir, 'input');
    await writeFile(input, bytes);
    const wav = await decodedWav(input, bytes, dir);
    const channels = wavFormat(await readFile(wav))?.channels;
    if (!channels) throw new ProcessingFailure(UNREADABLE_AUDIO, 'the decoded audio has no WAV header');
    const heard: Utterance[][] = [];
    const distinct: Buffer[] = [];
    for (let channel = 1; channel <= channels; channel++) {
      const mono = join(dir, `channel-${channel}.wav`);
      await run(
        'sox',
        ['-t', 'wav', wav, '-r', '16000', '-b', '16', '-e', 'signed-integer', mono, 'remix', String(channel)],
        {
          timeout: RUN_LIMIT_MS,
        },
      ).catch((cause: unknown) => {
        throw new ProcessingFailure(UNREADABLE_AUDIO, `sox could not read the audio: ${(cause as Error).message}`);
      });
      const sound = await readFile(mono);
      if (distinct.some((earlier) => sameSound(earlier, sound))) continue;
      distinct.push(sound);
      heard.push(await recognise(mono));
    }
    return heard;
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

/** What was said in 16-bit mono PCM at 16 kHz. */
export async function transcribePcm(pcm: Buffer): Promise<Utterance[]> {
  const [heard = []] = await transcribeAudio(monoWav(pcm));
  return heard;
}
