// The export, transfer and drive entries of the command table: kinds, names
// and argument reading as the interface relies on them.
#include <gtest/gtest.h>

#include "host/commands/dispatcher.h"
#include "host_app.h"
#include "temp_home.h"

namespace {

using testing_support::HostApp;

TEST(LibraryCommands, KindsInTheTable) {
  auto table = host::build_command_table();
  EXPECT_EQ(table.kind_of("get_tolvek_drive_locations"), fw::CommandKind::Immediate);
  // Transfers and archives take long: off the main thread and off the shared workers.
  EXPECT_EQ(table.kind_of("upload_file_to_url"), fw::CommandKind::Blocking);
  EXPECT_EQ(table.kind_of("download_audio_file"), fw::CommandKind::Blocking);
  EXPECT_EQ(table.kind_of("export_recording_assets"), fw::CommandKind::Blocking);
}

TEST(LibraryCommands, ArgumentsAreReadBeforeAnythingRuns) {
  testing_support::TempHome home;  // the Desktop default must not touch the real one
  HostApp t({.own_home = false});
  auto call = [&](const std::string& command, const base::Json& args) { return t.call(command, args); };

  auto drives = call("get_tolvek_drive_locations", base::Json::object());
  ASSERT_TRUE(drives) << drives.error();
  EXPECT_TRUE(drives->is_array());
  auto upper = call("GET_TOLVEK_DRIVE_LOCATIONS", base::Json::object());
  ASSERT_FALSE(upper);
  EXPECT_EQ(upper.error(), "Command GET_TOLVEK_DRIVE_LOCATIONS not found");

  auto no_filename = call("download_audio_file", {{"url", "http://127.0.0.1:1/a"}});
  ASSERT_FALSE(no_filename);
  EXPECT_EQ(no_filename.error(), "command download_audio_file missing required key filename");
  // Without outputPath the call is accepted (and here fails at the address).
  auto no_path = call("download_audio_file", {{"url", "file:///a"}, {"filename", "a.m4a"}});
  ASSERT_FALSE(no_path);
  EXPECT_NE(no_path.error().find("only http and https"), std::string::npos) << no_path.error();

  auto wrong_type = call("upload_file_to_url", {{"filePath", 1}, {"url", "u"}, {"contentType", "c"}});
  ASSERT_FALSE(wrong_type);
  EXPECT_EQ(wrong_type.error(),
            "invalid args `filePath` for command `upload_file_to_url`: invalid type: integer `1`, expected a string");
}

}  // namespace
