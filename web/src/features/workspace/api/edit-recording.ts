// PUT a recording's title and description (the organisation's path for its owners and
// admins); the reply carries what the service kept.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { recordingPath, type OrgContext } from '../../../lib/recordings/recording-path';

export interface RecordingTextFields {
  /** Left out for a description-only edit of a recording without a title. */
  title?: string;
  description: string | null;
}

/** The body sent: the title trimmed, the description trimmed or null when blank. */
export function recordingTextBody(values: RecordingTextFields): RecordingTextFields {
  const description = values.description?.trim() ?? '';
  return {
    ...(values.title !== undefined ? { title: values.title.trim() } : {}),
    description: description === '' ? null : description,
  };
}

export async function editRecording(
  recordingId: string,
  values: RecordingTextFields,
  org?: OrgContext | null,
): Promise<Partial<RecordingTextFields>> {
  const body = recordingTextBody(values);
  const { data } = await networkRequester.put<{ data?: Partial<RecordingTextFields> }>(
    recordingPath(recordingId, org),
    { body },
  );
  const reply = data?.data ?? (data as Partial<RecordingTextFields> | undefined);
  return {
    title: typeof reply?.title === 'string' ? reply.title : body.title,
    description:
      typeof reply?.description === 'string' || reply?.description === null
        ? reply.description
        : body.description,
  };
}

export const editRecordingMutation = mutationOptions({
  mutationKey: ['recordings', 'edit'],
  mutationFn: ({
    recordingId,
    values,
    org,
  }: {
    recordingId: string;
    values: RecordingTextFields;
    org?: OrgContext | null;
  }) => editRecording(recordingId, values, org),
});

export function useEditRecording() {
  return useMutation(editRecordingMutation);
}
