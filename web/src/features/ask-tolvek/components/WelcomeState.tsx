// The greeting and headline of a new conversation, picked once per visit.
import { useState } from 'react';
import { pick } from '../model/thinking-labels';

const GREETINGS = [
  'Hi, {Name}',
  'Welcome back, {Name}',
  'Ready, {Name}?',
  'Hello there, {Name}',
  'Greetings, {Name}',
  "Let's go, {Name}",
  'Good to see you, {Name}',
];

const HEADLINES = [
  'What needs remembering?',
  'Find that missing detail',
  'Recap your last conversation?',
  'Dig into the details',
  'Turn conversations into tasks',
  'Ready to get to work?',
  'Uncover new insights',
  'Make sense of it all',
  'Where should we start?',
  "What's our plan?",
];

/** The greeting with the first word of the name, or tidied without one. */
export function greetingFor(template: string, displayName: string | null | undefined): string {
  const name = displayName?.trim().split(/\s+/)[0] ?? '';
  if (name) return template.replace('{Name}', name);
  return template
    .replace('{Name}', '')
    .replace(/\s+([?!,])/g, '$1')
    .replace(/,\s*$/, '')
    .replace(/\s+/g, ' ')
    .trim();
}

export function WelcomeState({ displayName }: { displayName: string | null | undefined }) {
  const [greeting] = useState(() => pick(GREETINGS));
  const [headline] = useState(() => pick(HEADLINES));
  return (
    <div className="text-center">
      <p className="text-sm font-medium text-neutral-500">{greetingFor(greeting, displayName)}</p>
      <h1 className="mt-1 font-serif text-4xl text-neutral-900">{headline}</h1>
    </div>
  );
}
