// The host's application commands, typed from the contract (contract/host.contract,
// generated into ./generated/host-contract.ts at build time). Plugin commands
// ("plugin:…") are not listed: their wrappers in platform/desktop name their own types.
import type { HostCommandMap } from './generated/host-contract';

export type {
  AudioApp,
  DebugInfo,
  DetectedMeeting,
  ExportFile,
  MicCaptureResult,
  MicDevice,
} from './host-types';

export type HostCommandName = keyof HostCommandMap;
export type HostCommandArgs<C extends HostCommandName> = HostCommandMap[C]['args'];
export type HostCommandResult<C extends HostCommandName> = HostCommandMap[C]['result'];

/** The argument list of `invoke` for a command: optional when it takes nothing. */
export type HostCommandArgList<C extends HostCommandName> = keyof HostCommandArgs<C> extends never
  ? [args?: HostCommandArgs<C>]
  : [args: HostCommandArgs<C>];
