// A door between the app and the stand-in, on a port of its own. Shut, nothing listens
// there and every connection, the kept-alive ones too, is gone: calls are refused as by a
// service that is down. Opened again on the same port, calls pass through to the
// stand-in, whose state, tokens and faults were kept all along.
import { connect, createServer, type AddressInfo, type Server, type Socket } from 'node:net';

export interface ServiceGate {
  /** Where the app is pointed instead of the stand-in, e.g. "http://127.0.0.1:41235". */
  origin: string;
  shut(): Promise<void>;
  open(): Promise<void>;
}

export async function openServiceGate(target: string): Promise<ServiceGate> {
  const { hostname, port: targetPort } = new URL(target);
  const sockets = new Set<Socket>();
  const track = (socket: Socket) => {
    sockets.add(socket);
    socket.once('close', () => sockets.delete(socket));
  };
  const server: Server = createServer((client) => {
    const upstream = connect(Number(targetPort), hostname);
    track(client);
    track(upstream);
    client.on('error', () => upstream.destroy());
    upstream.on('error', () => client.destroy());
    client.pipe(upstream).pipe(client);
  });
  const listen = (port: number) =>
    new Promise<void>((resolve, reject) => {
      server.once('error', reject);
      server.listen(port, '127.0.0.1', () => {
        server.off('error', reject);
        resolve();
      });
    });
  await listen(0);
  const port = (server.address() as AddressInfo).port;
  return {
    origin: `http://127.0.0.1:${port}`,
    shut() {
      const closed = new Promise<void>((resolve) => server.close(() => resolve()));
      for (const socket of sockets) socket.destroy();
      return closed;
    },
    open: () => listen(port),
  };
}
