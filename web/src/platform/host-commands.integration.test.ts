import { describe, expect, it } from 'vitest';
import { hostCommandCatalog } from '../test/node/host-command-catalog';
import { hostCommands } from './host-commands';

describe("the interface's command map", () => {
  it("holds the host's catalog: every name, argument key and kind", () => {
    const ours = Object.fromEntries(
      Object.entries(hostCommands).map(([name, { args }]) => [name, { ...args }]),
    );
    expect(ours).toEqual(hostCommandCatalog());
  });
});
