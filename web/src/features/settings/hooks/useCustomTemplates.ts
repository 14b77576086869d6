// The user's templates with their create, update and delete operations.
import { useCreateCustomTemplate } from '../api/create-custom-template';
import { useCustomTemplatesQuery } from '../api/custom-templates';
import { useDeleteCustomTemplate } from '../api/delete-custom-template';
import { useUpdateCustomTemplate } from '../api/update-custom-template';

export function useCustomTemplates() {
  const query = useCustomTemplatesQuery();
  const create = useCreateCustomTemplate();
  const update = useUpdateCustomTemplate();
  const remove = useDeleteCustomTemplate();
  return {
    templates: query.data ?? [],
    isLoading: query.isLoading,
    error: query.error,
    refresh: query.refetch,
    createTemplate: create.mutateAsync,
    isCreating: create.isPending,
    createError: create.error,
    updateTemplate: update.mutateAsync,
    isUpdating: update.isPending,
    updateError: update.error,
    deleteTemplate: remove.mutateAsync,
    isDeleting: remove.isPending,
    deleteError: remove.error,
  };
}
