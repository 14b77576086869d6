// The one table of help, community, feedback and legal addresses; the help menu, the
// settings and the workspace's feedback entries all open these.
import { config } from './config';

export const SUPPORT_LINKS = config.support;

export type SupportLink = keyof typeof SUPPORT_LINKS;
