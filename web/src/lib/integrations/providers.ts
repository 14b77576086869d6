// The task-manager services tasks can be sent to, with the names and logos the interface
// shows for them (the logos ship with the interface).

export type IntegrationProvider = 'todoist' | 'ticktick' | 'clickup' | 'linear';

export const INTEGRATION_PROVIDERS: readonly IntegrationProvider[] = [
  'todoist',
  'ticktick',
  'clickup',
  'linear',
];

export const PROVIDER_NAMES: Record<IntegrationProvider, string> = {
  todoist: 'Todoist',
  ticktick: 'TickTick',
  clickup: 'ClickUp',
  linear: 'Linear',
};

export const PROVIDER_LOGOS: Record<IntegrationProvider, string> = {
  todoist: '/todoist.png',
  ticktick: '/ticktick.png',
  clickup: '/click-up.png',
  linear: '/Linear.png',
};

export function isIntegrationProvider(value: unknown): value is IntegrationProvider {
  return typeof value === 'string' && (INTEGRATION_PROVIDERS as readonly string[]).includes(value);
}
