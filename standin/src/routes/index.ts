// Every route of the stand-in. A new area adds its module here and, when it keeps
// data, a fixture file fixtures/<area>.json.
import type { Router } from '../router.ts';
import { registerStorage } from '../storage.ts';
import { registerActionItems } from './action-items.ts';
import { registerAnalytics } from './analytics.ts';
import { registerAuth } from './auth.ts';
import { registerCalendar } from './calendar.ts';
import { registerGlobalChat } from './global-chat.ts';
import { registerCustomTemplates } from './custom-templates.ts';
import { registerDeveloperAccess } from './developer-access.ts';
import { registerDeviceSync } from './device-sync.ts';
import { registerIdentityEmulator } from './identity-emulator.ts';
import { registerIntegrations } from './integrations.ts';
import { registerMarkdownDocx } from './markdown-docx.ts';
import { registerNotifications } from './notifications.ts';
import { registerOrganization } from './organization.ts';
import { registerOrgRecordings } from './org-recordings.ts';
import { registerRecordingChat } from './recording-chat.ts';
import { registerRecordings } from './recordings.ts';
import { registerRecycleBin } from './recycle-bin.ts';
import { registerSettings } from './settings.ts';
import { registerShares } from './shares.ts';
import { registerSummaryMarkdown } from './summary-markdown.ts';
import { registerSpeakers } from './speakers.ts';
import { registerSummaryGeneration } from './summary-generation.ts';
import { registerTags } from './tags.ts';
import { registerTranscriptEdit } from './transcript-edit.ts';
import { registerUpdates } from './updates.ts';
import { registerUserProfile } from './user-profile.ts';

export function registerRoutes(router: Router): void {
  registerOrganization(router);
  // Before the recordings' storage route, whose ":id" would take its last segment.
  registerMarkdownDocx(router);
  registerRecordings(router);
  registerOrgRecordings(router);
  registerTags(router);
  registerNotifications(router);
  registerAuth(router);
  registerIdentityEmulator(router);
  registerStorage(router);
  registerUpdates(router);
  registerAnalytics(router);
  registerSettings(router);
  registerCustomTemplates(router);
  registerUserProfile(router);
  registerRecycleBin(router);
  registerDeveloperAccess(router);
  registerGlobalChat(router);
  registerActionItems(router);
  registerIntegrations(router);
  registerCalendar(router);
  registerSummaryMarkdown(router);
  registerTranscriptEdit(router);
  registerSpeakers(router);
  registerSummaryGeneration(router);
  registerDeviceSync(router);
  registerRecordingChat(router);
  registerShares(router);
}
