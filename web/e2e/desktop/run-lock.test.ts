// @vitest-environment node
import { createServer, type AddressInfo } from 'node:net';
import { expect, it } from 'vitest';
import { takeRunLock } from './run-lock.ts';

const freePort = () =>
  new Promise<number>((resolve) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address() as AddressInfo;
      probe.close(() => resolve(port));
    });
  });

it('makes a second run wait for the first to end, says so, and gives up after its limit', async () => {
  const port = await freePort();
  const first = await takeRunLock(port);
  const heard: string[] = [];
  let secondTook = false;
  const second = takeRunLock(port, (line) => heard.push(line)).then((server) => {
    secondTook = true;
    return server;
  });
  await expect(takeRunLock(port, () => {}, 1_500)).rejects.toThrow(
    `another desktop test run kept port ${port}`,
  );
  expect(secondTook).toBe(false);
  expect(heard[0]).toContain('another desktop test run is under way on this machine');

  first.close();
  (await second).close();
  expect(secondTook).toBe(true);
});
