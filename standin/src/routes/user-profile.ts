// The assistant's profile of the user (fixture "user-profile": uid → {profile, version,
// versions}), saved, versioned and filled from a ChatGPT memory export.
import type { Router } from '../router.ts';
import { bodyJson, data, error } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';

interface ProfileVersion {
  version: number;
  profile: string;
  createdAt: string;
  source: string;
}

interface StoredProfile {
  profile: string;
  version: number | null;
  versions: ProfileVersion[];
}

function profileOf(state: StandinState, uid: string): StoredProfile {
  const all = fixture<Record<string, StoredProfile>>(state, 'user-profile');
  return (all[uid] ??= { profile: '', version: null, versions: [] });
}

function save(stored: StoredProfile, profile: string, source: string) {
  const version = (stored.version ?? 0) + 1;
  stored.profile = profile;
  stored.version = version;
  stored.versions.push({ version, profile, createdAt: new Date().toISOString(), source });
  return { profile, version };
}

export function registerUserProfile(router: Router): void {
  const base = '/api/v1/users/current/user-profile';

  router.get(base, ({ req, res, state }) => {
    const { profile, version } = profileOf(state, req.uid!);
    data(res, { profile, version });
  });

  router.put(base, ({ req, res, state }) => {
    const profile = bodyJson<{ profile?: unknown }>(req)?.profile;
    if (typeof profile !== 'string') return error(res, 400, 'profile must be text');
    data(res, save(profileOf(state, req.uid!), profile, 'manual'));
  });

  router.get(`${base}/versions`, ({ req, res, state }) => {
    const versions = profileOf(state, req.uid!).versions.map(({ profile: _profile, ...rest }) => rest);
    data(res, { versions: versions.reverse() });
  });

  router.get(`${base}/versions/:version`, ({ req, res, state }) => {
    const wanted = Number(req.params['version']);
    const found = profileOf(state, req.uid!).versions.find((v) => v.version === wanted);
    if (!found) return error(res, 404, 'Version not found');
    data(res, found);
  });

  router.post(`${base}/import-chatgpt-memory`, ({ req, res, state }) => {
    const imported = bodyJson<{ importedMemory?: unknown }>(req)?.importedMemory;
    if (typeof imported !== 'string' || imported.trim() === '')
      return error(res, 400, 'importedMemory is required');
    const stored = profileOf(state, req.uid!);
    const merged = stored.profile ? `${stored.profile}\n\n${imported.trim()}` : imported.trim();
    data(res, save(stored, merged, 'chatgpt_import'));
  });
}

