import { describe, expect, it } from 'vitest';
import { startAtRootTarget } from './first-route';

describe('startAtRootTarget', () => {
  it.each([
    { from: '/index.html', to: '/index.html#/login' },
    { from: '/index.html#', to: '/index.html#/login' },
    { from: '/index.html#/', to: '/index.html#/login' },
    { from: '/?invite=abc', to: '/?invite=abc#/login' },
    { from: '/index.html#/app/tasks', to: '/index.html#/app/tasks' },
    { from: '/index.html#/onboarding', to: '/index.html#/onboarding' },
    { from: '/index.html#/?invite=abc', to: '/index.html#/?invite=abc' },
  ])('$from starts at $to', ({ from, to }) => {
    window.history.replaceState({ kept: true }, '', from);
    startAtRootTarget(window.location, window.history);
    expect(window.location.pathname + window.location.search + window.location.hash).toBe(to);
    expect(window.history.state).toEqual({ kept: true });
  });
});
