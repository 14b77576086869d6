// Minisign keys and signatures made with Node's own crypto, for tests that
// publish updates to the app: Ed25519 over the BLAKE2b-512 of the file, with a
// trusted comment that names the release's version and the file's size, as the
// app requires.
import { createHash, generateKeyPairSync, randomBytes, sign, type KeyObject } from 'node:crypto';

export interface TestSigner {
  // The public key as the app's configuration holds it: base64 of the .pub text.
  publicKeyConfig: string;
  // The .minisig text of data released as `version`, as base64 (the manifest's form).
  sign(data: Buffer, version: string): string;
}

function rawPublicKey(key: KeyObject): Buffer {
  // The last 32 bytes of the SPKI encoding are the Ed25519 key.
  return key.export({ format: 'der', type: 'spki' }).subarray(-32);
}

export function makeSigner(): TestSigner {
  const { publicKey, privateKey } = generateKeyPairSync('ed25519');
  const keyId = randomBytes(8);
  const publicLine = Buffer.concat([Buffer.from('Ed'), keyId, rawPublicKey(publicKey)]).toString(
    'base64',
  );
  const publicFile = `untrusted comment: test update key\n${publicLine}\n`;
  return {
    publicKeyConfig: Buffer.from(publicFile).toString('base64'),
    sign(data: Buffer, version: string): string {
      const digest = createHash('blake2b512').update(data).digest();
      const signature = sign(null, digest, privateKey);
      const trusted = `timestamp:0\tfile:tolvek\tversion:${version}\tsize:${data.length}`;
      const global = sign(null, Buffer.concat([signature, Buffer.from(trusted)]), privateKey);
      const text =
        'untrusted comment: signature from test key\n' +
        `${Buffer.concat([Buffer.from('ED'), keyId, signature]).toString('base64')}\n` +
        `trusted comment: ${trusted}\n${global.toString('base64')}\n`;
      return Buffer.from(text).toString('base64');
    },
  };
}
