// The desktop's local SQLite databases, reached through the host's SQL plugin.
// Statements number their parameters $1, $2, ... and bind `values` in that
// order; a failed call rejects with HostError carrying the host's text as sent.
import { invoke } from '../host';

/** A value a statement can bind: objects and arrays are stored as their JSON text, booleans as 1 or 0. */
export type SqlValue =
  | null
  | undefined
  | boolean
  | number
  | string
  | readonly unknown[]
  | { readonly [key: string]: unknown };

/** What an INSERT, UPDATE or DELETE did. */
export interface QueryResult {
  rowsAffected: number;
  /** The rowid of the connection's most recent insert. */
  lastInsertId: number;
}

/** One statement of a batch and the values it binds. */
export interface BatchStatement {
  query: string;
  values?: readonly SqlValue[];
}

export class Database {
  /** The address the host answered for this connection, e.g. "sqlite:tolvek.db". */
  readonly path: string;

  private constructor(path: string) {
    this.path = path;
  }

  /** Opens the database (the host creates and migrates it when needed). */
  static async load(path: string): Promise<Database> {
    return new Database(await invoke<string>('plugin:sql|load', { db: path }));
  }

  async execute(query: string, values: readonly SqlValue[] = []): Promise<QueryResult> {
    const [rowsAffected, lastInsertId] = await invoke<[number, number]>('plugin:sql|execute', {
      db: this.path,
      query,
      values: bindable(values),
    });
    return { rowsAffected, lastInsertId };
  }

  /**
   * Runs the statements in order in one transaction, sent in one call: every one of them or,
   * when one fails, none. The transaction is committed when the promise resolves. A statement
   * of a batch may not begin or end a transaction itself.
   */
  async batch(statements: readonly BatchStatement[]): Promise<QueryResult[]> {
    const answers = await invoke<[number, number][]>('plugin:sql|batch', {
      db: this.path,
      statements: statements.map(({ query, values = [] }) => ({ query, values: bindable(values) })),
    });
    return answers.map(([rowsAffected, lastInsertId]) => ({ rowsAffected, lastInsertId }));
  }

  /** The rows as objects keyed by column name, each value as SQLite stored it. */
  select<Row = Record<string, unknown>>(
    query: string,
    values: readonly SqlValue[] = [],
  ): Promise<Row[]> {
    return invoke<Row[]>('plugin:sql|select', { db: this.path, query, values: bindable(values) });
  }

  /** Closes the connection; later calls fail until the database is loaded again. */
  close(): Promise<boolean> {
    return invoke<boolean>('plugin:sql|close', { db: this.path });
  }
}

// An absent value binds as null (JSON has no undefined).
function bindable(values: readonly SqlValue[]): unknown[] {
  return values.map((value) => (value === undefined ? null : value));
}
