// The profile that personalises summaries and the assistant (fixture "userProfiles": uid →
// its versions, oldest first). Every save, and every import of a ChatGPT memory export,
// adds a version and makes it the current one.
import type { Router } from '../router.ts';
import { bodyJson, data, error } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';

interface ProfileVersion {
  version: number;
  profile: string;
  created_at: string;
  source: string;
}

function versionsOf(state: StandinState, uid: string): ProfileVersion[] {
  const all = fixture<Record<string, ProfileVersion[]>>(state, 'userProfiles');
  return (all[uid] ??= []);
}

const withCurrent = (entry: ProfileVersion, current: ProfileVersion | undefined) => ({
  ...entry,
  is_current: entry === current,
});

function addVersion(versions: ProfileVersion[], profile: string, source: string) {
  const entry = { version: (versions.at(-1)?.version ?? 0) + 1, profile, created_at: new Date().toISOString(), source };
  versions.push(entry);
  return { profile: entry.profile, version: entry.version };
}

export function registerUserProfile(router: Router): void {
  const base = '/api/v1/users/current/user-profile';

  router.get(base, ({ req, res, state }) => {
    const current = versionsOf(state, req.uid!).at(-1);
    data(res, current ? { profile: current.profile, version: current.version } : { profile: '', version: null });
  });

  router.put(base, ({ req, res, state }) => {
    const profile = bodyJson<{ profile?: unknown }>(req)?.profile;
    if (typeof profile !== 'string') return error(res, 400, 'profile is required');
    data(res, addVersion(versionsOf(state, req.uid!), profile, 'manual'));
  });

  router.post(`${base}/import-chatgpt-memory`, ({ req, res, state }) => {
    const imported = bodyJson<{ importedMemory?: unknown }>(req)?.importedMemory;
    if (typeof imported !== 'string' || imported.trim() === '') return error(res, 400, 'importedMemory is required');
    const versions = versionsOf(state, req.uid!);
    const current = versions.at(-1)?.profile ?? '';
    const merged = current ? `${current}\n\n${imported.trim()}` : imported.trim();
    data(res, addVersion(versions, merged, 'chatgpt_import'));
  });

  router.get(`${base}/versions`, ({ req, res, state }) => {
    const versions = versionsOf(state, req.uid!);
    const current = versions.at(-1);
    data(res, { versions: versions.map((entry) => withCurrent(entry, current)) });
  });

  router.get(`${base}/versions/:version`, ({ req, res, state }) => {
    const versions = versionsOf(state, req.uid!);
    const entry = versions.find((candidate) => String(candidate.version) === req.params['version']);
    if (!entry) return error(res, 404, 'Version not found');
    data(res, withCurrent(entry, versions.at(-1)));
  });
}
