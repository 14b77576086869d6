// The host's SQL plugin for tests: real SQLite (better-sqlite3) with the host's schema,
// binding values the way the plugin does ($N reads the N-th value; objects and lists as
// JSON text, booleans as 1 and 0) and answering with the plugin's shapes.
import Sqlite from 'better-sqlite3';
import { hostMigrations } from './host-migrations';

type Bindable = null | number | bigint | string;

function bindable(value: unknown): Bindable {
  if (value === null || value === undefined) return null;
  if (typeof value === 'boolean') return value ? 1 : 0;
  // JSON integers bind as SQLite integers, other numbers as reals.
  if (typeof value === 'number') return Number.isInteger(value) ? BigInt(value) : value;
  if (typeof value === 'string') return value;
  return JSON.stringify(value);
}

/** The statements of a query, split at semicolons outside quotes. */
function splitStatements(query: string): string[] {
  const statements: string[] = [];
  let current = '';
  let quote: string | null = null;
  for (const char of query) {
    if (quote) {
      if (char === quote) quote = null;
    } else if (char === "'" || char === '"') {
      quote = char;
    } else if (char === ';') {
      if (current.trim()) statements.push(current);
      current = '';
      continue;
    }
    current += char;
  }
  if (current.trim()) statements.push(current);
  return statements;
}

export class SqlitePlugin {
  readonly db: Sqlite.Database;
  private readonly name: string;
  statements = 0;

  constructor(name = 'sqlite:tolvek.db', file = ':memory:') {
    this.name = name;
    this.db = new Sqlite(file);
    this.db.pragma('foreign_keys = ON');
    for (const step of hostMigrations()) this.db.exec(step.sql);
  }

  /** Answers a plugin:sql| command, or undefined when `cmd` is not one. */
  handle(cmd: string, args: Record<string, unknown>): unknown {
    switch (cmd) {
      case 'plugin:sql|load':
        return this.name;
      case 'plugin:sql|close':
        return true;
      case 'plugin:sql|execute':
        return this.run(() => {
          // As the host does: statements in order, each bound from the same values, up to
          // the first that fails.
          let changes = 0;
          let lastId = 0;
          for (const query of splitStatements(this.query(args))) {
            const result = this.db.prepare(query).run(this.values({ ...args, query }));
            changes += result.changes;
            lastId = Number(result.lastInsertRowid);
          }
          return [changes, lastId];
        });
      case 'plugin:sql|batch':
        // As the host does: one transaction, every statement or none.
        return this.run(() => {
          if (args.db !== this.name) throw new Error(`database ${String(args.db)} not loaded`);
          const statements = args.statements as { query: string; values?: unknown[] }[];
          return this.db.transaction(() =>
            statements.map(({ query, values }) => {
              const result = this.db
                .prepare(query)
                .run(this.values({ db: args.db, query, values }));
              return [result.changes, Number(result.lastInsertRowid)];
            }),
          )();
        });
      case 'plugin:sql|select':
        return this.run(() => this.db.prepare(this.query(args)).all(this.values(args)));
      default:
        return undefined;
    }
  }

  private query(args: Record<string, unknown>): string {
    if (args.db !== this.name) throw new Error(`database ${String(args.db)} not loaded`);
    return String(args.query);
  }

  private run<T>(statement: () => T): T {
    this.statements++;
    try {
      return statement();
    } catch (cause) {
      throw new Error(`error returned from database: ${(cause as Error).message}`, { cause });
    }
  }

  private values(args: Record<string, unknown>): Record<string, Bindable> {
    // The values cross the bridge as JSON.
    const values = JSON.parse(JSON.stringify(args.values ?? [])) as unknown[];
    const slots = new Set([...this.query(args).matchAll(/\$(\d+)/g)].map((m) => Number(m[1])));
    const named: Record<string, Bindable> = {};
    for (const slot of slots) {
      if (slot > values.length)
        throw new Error(`no value for parameter $${slot}: ${values.length} values given`);
      named[String(slot)] = bindable(values[slot - 1]);
    }
    return named;
  }

  /** Rows of a statement run directly, for tests to look at the tables. */
  rows<T = Record<string, unknown>>(query: string, ...values: Bindable[]): T[] {
    return this.db.prepare(query).all(...values) as T[];
  }
}
