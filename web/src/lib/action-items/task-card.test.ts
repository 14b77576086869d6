import { describe, expect, it } from 'vitest';
import { actionIconFor, parseDefaultProviders } from './action-icons';
import { toTaskCard } from './task-card';
import type { GlobalActionItem } from './types';

const item = (fields: Partial<GlobalActionItem>): GlobalActionItem => ({ id: 't1', ...fields });

describe('a task as a card', () => {
  it.each([
    ['metadata type "email"', item({ metadata: { type: 'email' } }), 'draft_email'],
    ['actionType " Send-Message "', item({ actionType: ' Send-Message ' }), 'send_message'],
    [
      'metadata type wins over actionType',
      item({ actionType: 'message', metadata: { type: 'draft-email' } }),
      'draft_email',
    ],
    ['an unknown kind', item({ actionType: 'call' }), 'create_reminder'],
    ['no kind at all', item({}), 'create_reminder'],
  ])('%s gives the type %s', (_name, task, type) => {
    expect(toTaskCard(task).type).toBe(type);
  });

  it.each([
    [
      'metadata label first',
      item({ title: 'T', metadata: { label: 'Label', payload: { reminder: { title: 'R' } } } }),
      'Label',
    ],
    [
      'then the reminder title',
      item({ title: 'T', metadata: { payload: { reminder: { title: 'R' } } } }),
      'R',
    ],
    ['then the task title', item({ title: 'T' }), 'T'],
    ['else "Untitled action"', item({ title: '' }), 'Untitled action'],
  ])('title: %s', (_name, task, title) => {
    expect(toTaskCard(task).title).toBe(title);
  });

  it.each([
    [
      'an e-mail previews its body, cleaned line by line',
      item({
        title: 'Mail Bo',
        metadata: {
          type: 'email',
          payload: { email: { body: '  Hi Bo,\n\n   see you  \n', subject: 'S' } },
        },
      }),
      'Hi Bo,\nsee you',
    ],
    [
      'an e-mail without body previews its subject',
      item({
        title: 'Mail Bo',
        metadata: { type: 'email', payload: { email: { body: ' \n ', subject: 'Budget' } } },
      }),
      'Budget',
    ],
    [
      'a message prefers the message body over the e-mail body',
      item({
        title: 'Ping',
        actionType: 'message',
        metadata: { payload: { message: { body: 'On my way' }, email: { body: 'E' } } },
      }),
      'On my way',
    ],
    [
      'a message falls back to the context, then the description',
      item({ title: 'Ping', actionType: 'message', description: 'D', metadata: { context: ' ' } }),
      'D',
    ],
    ['a plain reminder has no preview', item({ title: 'Call', description: 'Details' }), undefined],
    [
      'a reminder carrying an e-mail body is previewed like a message',
      item({ title: 'Call', metadata: { payload: { email: { body: 'Body' } } } }),
      'Body',
    ],
    [
      'a preview equal to the title (case and spaces aside) is dropped',
      item({
        title: 'Send the deck',
        actionType: 'email',
        metadata: { payload: { email: { body: '  send THE deck ' } } },
      }),
      undefined,
    ],
  ])('preview: %s', (_name, task, preview) => {
    expect(toTaskCard(task).preview).toBe(preview);
  });

  it('takes the due date from the reminder and names the meeting only with a recording', () => {
    const titles = (id: string) => ({ r1: '  Weekly sync ', r2: '   ' })[id];
    const card = toTaskCard(
      item({
        recordingId: 'r1',
        metadata: { priority: 'HIGH', payload: { reminder: { dueDateTime: '2026-03-03T09:05' } } },
      }),
      titles,
    );
    expect(card).toMatchObject({
      dueDate: '2026-03-03T09:05',
      priority: 'HIGH',
      meetingTitle: 'Weekly sync',
    });
    expect(toTaskCard(item({ recordingId: 'r2' }), titles).meetingTitle).toBe('Untitled meeting');
    expect(toTaskCard(item({ recordingId: 'r9' }), titles).meetingTitle).toBe('Untitled meeting');
    expect(toTaskCard(item({})).meetingTitle).toBeUndefined();
  });
});

describe('the action icon', () => {
  it.each([
    [
      'a reminder carrying an e-mail recipient shows the e-mail picture',
      { type: 'create_reminder', payload: { email: { to: 'a@b.c' } } },
      {},
      '/action-icons/email.svg',
    ],
    [
      'a message recipient makes it a message',
      { type: 'create_reminder', payload: { message: { to: '+1' } } },
      {},
      '/action-icons/message.svg',
    ],
    ['a plain reminder', { type: 'create_reminder' }, {}, '/action-icons/reminder_default.svg'],
    [
      'the default reminder app',
      { type: 'create_reminder' },
      { reminder: 'todoist' },
      '/todoist.png',
    ],
    [
      'a default app the interface has no picture for',
      { type: 'draft_email' },
      { email: 'outlook' },
      '/action-icons/email.svg',
    ],
  ] as const)('%s', (_name, card, defaults, src) => {
    expect(actionIconFor(card, defaults).src).toBe(src);
  });

  it('reads the defaults reply leniently', () => {
    expect(
      parseDefaultProviders({
        defaults: [
          { category: 'reminder', provider: ' Apple-Reminders ' },
          { category: 'email', provider: 'GMAIL' },
          { category: 'calendar', provider: 'x' },
          { category: 'message' },
          null,
        ],
      }),
    ).toEqual({ reminder: 'apple_reminders', email: 'gmail' });
    expect(parseDefaultProviders(null)).toEqual({});
    expect(parseDefaultProviders({ defaults: 'no' })).toEqual({});
  });
});
