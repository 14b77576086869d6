/** A host command failed; `message` is the host's error text as it sent it. */
export class HostError extends Error {
  readonly command: string;

  constructor(command: string, message: string) {
    super(message);
    this.name = 'HostError';
    this.command = command;
  }
}

/** The command needs the desktop host and the page runs in an ordinary browser. */
export class HostUnavailableError extends HostError {
  constructor(command: string) {
    super(command, `Not available in the browser: ${command}`);
    this.name = 'HostUnavailableError';
  }
}
