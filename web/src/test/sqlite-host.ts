// Test support: the host's SQL plugin over an in-memory SQLite database built with the
// app's real migrations (read from the host's source), so statements meet the real schema.
import Database from 'better-sqlite3';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

const MIGRATIONS = resolve(import.meta.dirname, '../../../host/database/migrations.cpp');

export function migrationScripts(): string[] {
  const source = readFileSync(MIGRATIONS, 'utf8');
  return [...source.matchAll(/\{\s*(\d+),\s*"[^"]+",\s*R"sql\((.*?)\)sql"\s*\}/gs)]
    .sort((a, b) => Number(a[1]) - Number(b[1]))
    .map((match) => match[2]!);
}

// The host binds booleans as 1 or 0 and objects as their JSON text.
function bindable(value: unknown): unknown {
  if (typeof value === 'boolean') return value ? 1 : 0;
  if (value !== null && typeof value === 'object') return JSON.stringify(value);
  return value;
}

export function createSqliteHost() {
  const db = new Database(':memory:');
  db.pragma('foreign_keys = ON');
  const scripts = migrationScripts();
  if (scripts.length !== 8) throw new Error(`expected 8 migrations, found ${scripts.length}`);
  for (const script of scripts) db.exec(script);

  /** Answers plugin:sql|* commands; undefined for any other command. */
  const answer = (cmd: string, args: Record<string, unknown> = {}): unknown => {
    if (cmd === 'plugin:sql|load') return args['db'];
    if (cmd !== 'plugin:sql|execute' && cmd !== 'plugin:sql|select') return undefined;
    const statement = db.prepare(String(args['query']));
    const values = (args['values'] as unknown[] | undefined) ?? [];
    const bound = Object.fromEntries(values.map((value, i) => [i + 1, bindable(value)]));
    const params = values.length > 0 ? [bound] : [];
    if (cmd === 'plugin:sql|select') return statement.all(...params);
    const result = statement.run(...params);
    return [result.changes, Number(result.lastInsertRowid)];
  };
  return { db, answer };
}
