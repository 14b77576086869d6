// Where the application keeps its files, by the XDG rules:
//   data:  $XDG_DATA_HOME/<identifier>   (tolvek.db, local_recordings/)
//   cache: $XDG_DATA_HOME/<identifier>/cache
#pragma once

#include <string>

#include "base/result.h"

namespace host {

// The application data folder; fails when neither XDG_DATA_HOME nor HOME is set.
base::Result<std::string> app_data_dir();
// The database file that "sqlite:tolvek.db" names.
base::Result<std::string> get_db_path();
// The folder of the local audio files.
base::Result<std::string> local_recordings_dir();

}  // namespace host
