import { describe, expect, it } from 'vitest';
import { planDeviceChange } from './device-changes';
import type { InputDevice } from './microphone-choice';

const mic = (name: string, isDefault = false): InputDevice => ({
  id: `id:${name}`,
  name,
  type: 'microphone',
  isDefault,
});
const builtin = mic('MacBook Pro Microphone', true);
const yeti = mic('Yeti Stereo Microphone');

describe('a change of connected microphones', () => {
  it.each([
    {
      name: 'a USB microphone plugged in while choosing automatically is taken',
      mode: 'auto' as const,
      messages: ['Yeti Stereo connected', 'Switched to Yeti Stereo'],
      chosen: yeti,
    },
    {
      name: 'a hand-picked microphone is kept',
      mode: 'manual' as const,
      messages: ['Yeti Stereo connected'],
      chosen: builtin,
    },
  ])('$name', ({ mode, messages, chosen }) => {
    const plan = planDeviceChange(
      [builtin],
      [builtin, yeti],
      { chosen: builtin, mode },
      null,
      null,
    );
    expect({ ...plan, chosen: plan.chosen?.id }).toEqual({ chosen: chosen.id, mode, messages });
  });

  it('replaces a hand-picked microphone that went away and returns to automatic choice', () => {
    const plan = planDeviceChange(
      [builtin, yeti],
      [builtin],
      { chosen: yeti, mode: 'manual' },
      null,
      null,
    );
    expect({ ...plan, chosen: plan.chosen?.id }).toEqual({
      chosen: builtin.id,
      mode: 'auto',
      messages: ['Yeti Stereo disconnected', 'Switched to MacBook Pro'],
    });
  });

  it('reports every device as connected when nothing was seen before', () => {
    const plan = planDeviceChange([], [builtin, yeti], { chosen: null, mode: 'auto' }, null, null);
    expect(plan.messages).toEqual([
      'MacBook Pro connected',
      'Yeti Stereo connected',
      'Switched to Yeti Stereo',
    ]);
  });

  it('changes nothing when the same devices are listed again', () => {
    const choice = { chosen: builtin, mode: 'auto' as const };
    expect(planDeviceChange([builtin, yeti], [yeti, builtin], choice, null, null)).toEqual({
      ...choice,
      messages: [],
    });
  });
});
