// The recording path is shared with the workspace; the library's calls keep importing it here.
export { recordingPath, type OrgContext } from '../../../lib/recordings/recording-path';
