// The dialog card is shared with the workspace; the library's dialogs keep importing it here.
export { dangerButton, Modal, primaryButton, secondaryButton } from '../../../components/Modal';
