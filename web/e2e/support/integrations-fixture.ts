// The stand-in's integrations fixture, as tests change it.
import type { StandinControl } from '../../../standin/src/harness.ts';

export interface IntegrationsFixture {
  clients: Record<string, string>;
  connections: Record<
    string,
    Record<string, { id: string; email?: string; display_name?: string }[]>
  >;
  clickup: { lists: Record<string, { id: string; name: string; folder_name?: string }[]> };
}

export async function changeIntegrations(
  control: StandinControl,
  change: (fixture: IntegrationsFixture) => void,
): Promise<void> {
  const fixture = await control.fixture<IntegrationsFixture>('integrations');
  change(fixture);
  await control.setFixture('integrations', fixture);
}

/** The user has `provider` connected with one account. */
export function connectService(control: StandinControl, provider: string, uid = 'user-ada') {
  return changeIntegrations(control, (fixture) => {
    (fixture.connections[uid] ??= {})[provider] = [
      { id: `${provider}-1`, email: 'ada@example.com', display_name: 'Ada' },
    ];
  });
}
