// Faults a test asks for on a route: a status with a body, a delay, a stall (the
// request is held without an answer until the client gives up or the fault is cleared),
// a hold (the request waits until the faults are cleared, then is answered as usual),
// or a dropped connection. A fault applies to the next `times` matching requests (all when absent).
export interface FaultSpec {
  /** Exact method; any when absent. */
  method?: string;
  /** Exact path, or a prefix when it ends with "*". */
  path: string;
  status?: number;
  body?: unknown;
  headers?: Record<string, string>;
  delayMs?: number;
  stall?: boolean;
  /** Held until the faults are cleared, then passed on to its route. */
  hold?: boolean;
  drop?: boolean;
  times?: number;
}

interface ActiveFault extends FaultSpec {
  id: number;
  used: number;
}

export class FaultTable {
  private faults: ActiveFault[] = [];
  private nextId = 1;
  private readonly stalled = new Set<() => void>();

  add(spec: FaultSpec): number {
    if (typeof spec.path !== 'string' || spec.path.length === 0) throw new Error('A fault needs a path');
    const id = this.nextId++;
    this.faults.push({ ...spec, method: spec.method?.toUpperCase(), id, used: 0 });
    return id;
  }

  /** Takes the fault for this request, counting it as used. */
  take(method: string, path: string): FaultSpec | undefined {
    const fault = this.faults.find(
      (f) =>
        (!f.method || f.method === method) && pathMatches(f.path, path) && (f.times === undefined || f.used < f.times),
    );
    if (!fault) return undefined;
    fault.used++;
    return fault;
  }

  /** Clears every fault; a stalled request's connection is dropped, a held one goes on. */
  clear(): void {
    this.faults = [];
    for (const release of this.stalled) release();
    this.stalled.clear();
  }

  holdStalled(release: () => void): () => void {
    this.stalled.add(release);
    return () => this.stalled.delete(release);
  }

  list(): FaultSpec[] {
    return this.faults.map((fault) => ({ ...fault }));
  }
}

function pathMatches(pattern: string, path: string): boolean {
  return pattern.endsWith('*') ? path.startsWith(pattern.slice(0, -1)) : pattern === path;
}
