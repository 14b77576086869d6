// The addresses that connect outside AI tools to the assistant's MCP server.
import { config } from '../../../lib/config';

export const MCP_NAME = 'Tolvek';
export const MCP_TOOLS = [
  'get_tolvek_conversation',
  'search_tolvek_conversations',
  'search_tolvek_conversations_timerange',
  'search_tolvek_actionitems',
];
export const EXAMPLE_AUTH_HEADER = 'Authorization: Bearer YOUR_TOLVEK_API_KEY';

export const CLAUDE_CONNECTORS_URL =
  'https://claude.ai/settings/connectors?modal=add-custom-connector';
export const CHATGPT_URL = 'https://chatgpt.com/';
export const PROMPT_URL_LIMIT = 2_000;

/** The code editor's one-click MCP install: the server's settings as Base64 JSON. */
export function cursorInstallUrl(serverUrl = config.mcpServerUrl): string {
  const url = new URL('https://cursor.com/en-US/install-mcp');
  url.searchParams.set('name', MCP_NAME);
  url.searchParams.set('config', btoa(JSON.stringify({ headers: {}, url: serverUrl })));
  return url.toString();
}

export function chatGptPromptUrl(prompt: string): string {
  return `${CHATGPT_URL}?q=${encodeURIComponent(prompt)}`;
}

export const MEMORY_EXPORT_PROMPT = `Please gather everything you have stored about me: your saved memories, my custom instructions, any system notes about me, and notable topics from our past conversations.

Keep only high-signal facts that would help another assistant work with me. Merge duplicates and resolve contradictions in favour of the most recent information.

Answer with exactly these three Markdown sections, as bullet points, all inside one Markdown code block:

## 1. Core Identity & Operational Preferences (EA layer)
## 2. Strategic Context & Active Goals (Coach layer)
## 3. Recursive Patterns & Insights (Therapist layer)

Skip empty bullets and empty sections. Add no preamble and no closing remarks.`;
