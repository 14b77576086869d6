// The schema steps exactly as the host applies them, read from host/database/migrations.cpp
// so that the interface's statements are tested against the one schema there is.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

export interface Migration {
  version: number;
  description: string;
  sql: string;
}

const SOURCE = resolve(import.meta.dirname, '../../../../host/database/migrations.cpp');
const STEP = /\{\s*(\d+),\s*"([^"]+)",\s*R"sql\(([\s\S]*?)\)sql"\s*\}/g;

export function hostMigrations(): Migration[] {
  const text = readFileSync(SOURCE, 'utf8');
  const steps = [...text.matchAll(STEP)].map(([, version, description, sql]) => ({
    version: Number(version),
    description: description ?? '',
    sql: sql ?? '',
  }));
  // A change of the file's layout must fail loudly, not test against half a schema.
  const steps_in_file = (text.match(/R"sql\(/g) ?? []).length;
  if (steps.length === 0 || steps.length !== steps_in_file)
    throw new Error(`read ${steps.length} of ${steps_in_file} schema steps from ${SOURCE}`);
  steps.forEach((step, index) => {
    if (step.version !== index + 1)
      throw new Error(`schema step ${index + 1} reads as ${step.version}`);
  });
  return steps;
}
