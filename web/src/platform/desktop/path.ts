// The host's well-known folders and text operations on paths (plugin:path).
import { invoke } from '../host';

export const BaseDirectory = {
  Audio: 'Audio',
  Cache: 'Cache',
  Config: 'Config',
  Data: 'Data',
  LocalData: 'LocalData',
  Document: 'Document',
  Download: 'Download',
  Picture: 'Picture',
  Public: 'Public',
  Video: 'Video',
  Temp: 'Temp',
  AppConfig: 'AppConfig',
  AppData: 'AppData',
  AppLocalData: 'AppLocalData',
  AppCache: 'AppCache',
  AppLog: 'AppLog',
  Desktop: 'Desktop',
  Home: 'Home',
  Runtime: 'Runtime',
  Template: 'Template',
} as const;
export type BaseDirectory = (typeof BaseDirectory)[keyof typeof BaseDirectory];

/** The folder's absolute path, with `path` joined to it when given. */
export function resolveDirectory(directory: BaseDirectory, path?: string): Promise<string> {
  return invoke<string>(
    'plugin:path|resolve_directory',
    path === undefined ? { directory } : { directory, path },
  );
}

export const appDataDir = () => resolveDirectory(BaseDirectory.AppData);
export const appCacheDir = () => resolveDirectory(BaseDirectory.AppCache);
export const tempDir = () => resolveDirectory(BaseDirectory.Temp);
export const homeDir = () => resolveDirectory(BaseDirectory.Home);
export const desktopDir = () => resolveDirectory(BaseDirectory.Desktop);
export const documentDir = () => resolveDirectory(BaseDirectory.Document);
export const downloadDir = () => resolveDirectory(BaseDirectory.Download);

export const join = (...paths: string[]) => invoke<string>('plugin:path|join', { paths });
export const resolve = (...paths: string[]) => invoke<string>('plugin:path|resolve', { paths });
export const normalize = (path: string) => invoke<string>('plugin:path|normalize', { path });
export const dirname = (path: string) => invoke<string>('plugin:path|dirname', { path });
export const extname = (path: string) => invoke<string>('plugin:path|extname', { path });
export const isAbsolute = (path: string) => invoke<boolean>('plugin:path|is_absolute', { path });
export const basename = (path: string, ext?: string) =>
  invoke<string>('plugin:path|basename', ext === undefined ? { path } : { path, ext });
