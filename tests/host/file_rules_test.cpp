#include <gtest/gtest.h>

#include <filesystem>

#include "host/files/file_names.h"
#include "host/files/output_path.h"
#include "temp_home.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempHome;

struct NameCase {
  const char* input;
  const char* expected;
};

TEST(FileNames, SanitizeComponent) {
  const NameCase cases[] = {
      {" \t \t", "recording-audio.m4a"},
      {"", "recording-audio.m4a"},
      {"a/b\\c", "a-b-c"},
      {"x   y", "x  y"},    // one pass: three spaces become two
      {"x    y", "x  y"},   // four become two
      {"  x  y  ", "x y"},  // trimmed first, then halved
      {"a\nb\x7f"
       "c",
       "a b c"},  // control characters become spaces
      {"a\u0085b\u009fc", "a b c"},
      {"\u3000 note.m4a\u00a0", "note.m4a"},  // Unicode white space is trimmed
      {"..:résumé.m4a", "..:résumé.m4a"},
      {"/", "-"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host::sanitize_component(c.input, "recording-audio.m4a"), c.expected) << c.input;
}

TEST(FileNames, ArchiveEntryName) {
  const NameCase cases[] = {
      {"summary.pdf", "summary.pdf"},
      {"..\\..\\secret.pdf", "secret.pdf"},
      {"summary/../x.pdf", "summary/x.pdf"},
      {"C:\\Windows\\x.pdf", "attachment.pdf"},
      {"c:x.pdf", "attachment.pdf"},
      {"/etc/passwd", "attachment.pdf"},
      {"\\\\server\\share.pdf", "attachment.pdf"},
      {"", "attachment.pdf"},
      {"/./../", "attachment.pdf"},
      {"./.././", "attachment.pdf"},
      {"a\nb/c\td.pdf", "ab/cd.pdf"},  // control characters are removed, not replaced
      {" a / b .pdf ", "a/b .pdf"},
      {"notes//./summary.pdf", "notes/summary.pdf"},
      {"é:x.pdf", "attachment.pdf"},  // the second character, not byte
      {"résumé/ünïcode.pdf", "résumé/ünïcode.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::archive_entry_name(c.input), c.expected) << c.input;
}

// unzip (and every file system) refuses a component longer than 255 bytes:
// each one is held to 200 bytes on a character boundary, keeping its extension.
TEST(FileNames, ArchiveEntryNameHoldsEveryComponentTo200Bytes) {
  std::string long_slug(327, 'w');
  std::string accented;
  for (int i = 0; i < 150; ++i) accented += "\u00e9";  // two bytes each
  struct Case {
    std::string input, expected;
  } cases[] = {
      {"1_" + long_slug + "_a1b2c3/summary.pdf", "1_" + std::string(198, 'w') + "/summary.pdf"},
      {"1_x/" + long_slug + "-audio.m4a", "1_x/" + std::string(196, 'w') + ".m4a"},
      {"x" + accented + "/x" + accented + ".pdf",
       "x" + accented.substr(0, 198) + "/x" + accented.substr(0, 194) + ".pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::archive_entry_name(c.input), c.expected) << c.input.size();
}

class OutputPath : public testing::Test {
 protected:
  std::string rule(const fs::path& path) {
    auto result = host::resolve_and_validate_output_path(path.string());
    return result ? "ok:" + *result : result.error();
  }
  TempHome home;
};

TEST_F(OutputPath, AcceptsOnlyPathsBelowTheAllowedFolders) {
  const fs::path& h = home.home();
  fs::create_directories(h / "Desktop/sub");
  fs::create_directories(home.root() / "home2");
  testing_support::write_file(h / "file.txt", "x");
  std::string outside = "Output path must be inside Desktop, Documents, or your home directory.";
  std::string hidden = "Output path cannot be a hidden file or folder.";
  fs::create_directories(h / ".config/autostart");
  struct Case {
    fs::path path;
    std::string expected;
  } cases[] = {
      {"", "Output path cannot be empty."},
      {h / "Documents/new.zip", "ok:" + (h / "Documents/new.zip").string()},
      {h / "Desktop/sub/../new.zip", "ok:" + (h / "Desktop/new.zip").string()},
      {h / "Desktop/new.zip/", "ok:" + (h / "Desktop/new.zip").string()},
      {h / "file.txt", "ok:" + (h / "file.txt").string()},
      {h / "Documents/..", "ok:" + h.string()},  // a folder passes; writing it fails later
      {home.outside() / "new.zip", outside},
      {home.root() / "home2/new.zip", outside},  // a sibling sharing the home's name as a prefix
      {"/", outside},
      {h / "missing/new.zip", "Parent directory does not exist."},
      {"~/new.zip", "Parent directory does not exist."},
      {"new.zip", "Parent directory does not exist."},
      {h / "file.txt/..", "Invalid path: no file name."},
      // Dotfiles and dot-folders hold settings and start-up scripts, never exports.
      {h / ".bashrc", hidden},
      {h / ".config/autostart/x.desktop", hidden},
      {h / "Documents/.hidden.zip", hidden},
      {h / "Desktop/sub/../../.profile", hidden},
      {h / "Documents/a.b.zip", "ok:" + (h / "Documents/a.b.zip").string()},
  };
  for (const auto& c : cases) EXPECT_EQ(rule(c.path), c.expected) << c.path;
}

TEST_F(OutputPath, ResolvesLinksAndRefusesALinkAsTheFileName) {
  const fs::path& h = home.home();
  fs::create_directory_symlink(home.outside(), h / "Desktop/out");
  fs::create_symlink(home.outside() / "nothing.zip", h / "Desktop/dangling.zip");
  testing_support::write_file(h / "real.zip", "x");
  fs::create_symlink(h / "real.zip", h / "Desktop/inside-link.zip");
  EXPECT_EQ(rule(h / "Desktop/out/new.zip"), "Output path must be inside Desktop, Documents, or your home directory.");
  EXPECT_EQ(rule(h / "Desktop/dangling.zip"),
            "Invalid path: " + (h / "Desktop/dangling.zip").string() + " is a symbolic link.");
  EXPECT_EQ(rule(h / "Desktop/inside-link.zip"),
            "Invalid path: " + (h / "Desktop/inside-link.zip").string() + " is a symbolic link.");
  EXPECT_FALSE(fs::exists(home.outside() / "nothing.zip"));
}

TEST_F(OutputPath, TheDesktopAndDocumentsRootsFollowTheUserDirsAndTheirLinks) {
  // XDG names the Desktop outside the home folder: it is still a root.
  fs::create_directories(home.root() / "elsewhere/desk");
  testing_support::write_file(home.home() / ".config/user-dirs.dirs",
                              "XDG_DESKTOP_DIR=\"" + (home.root() / "elsewhere/desk").string() + "\"\n");
  EXPECT_EQ(rule(home.root() / "elsewhere/desk/a.zip"), "ok:" + (home.root() / "elsewhere/desk/a.zip").string());
  EXPECT_EQ(rule(home.root() / "elsewhere/a.zip"),
            "Output path must be inside Desktop, Documents, or your home directory.");

  // A Documents folder that links out admits its real target.
  fs::remove(home.home() / "Documents");
  fs::create_directory_symlink(home.outside(), home.home() / "Documents");
  EXPECT_EQ(rule(home.home() / "Documents/b.zip"), "ok:" + (home.outside() / "b.zip").string());
}

}  // namespace
