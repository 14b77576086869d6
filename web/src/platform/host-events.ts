// The events between the host and the pages, typed from the contract
// (contract/host.contract, generated into ./generated/host-contract.ts).
import type { HostEventMap } from './generated/host-contract';

export { hostEventNames } from './generated/host-contract';
export type HostEventName = keyof HostEventMap;
export type HostEventPayload<E extends HostEventName> = HostEventMap[E];
