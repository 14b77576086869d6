#include "host/drive/drive_locations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "temp_home.h"

namespace {

namespace fs = std::filesystem;

class DriveLocations : public testing::Test {
 protected:
  DriveLocations() : root(home.root() / "fs") { fs::create_directories(root); }

  // Runs detection against the fake root with the given mount table text.
  std::vector<std::string> detect(std::optional<std::string> table) {
    host::DriveProbe probe;
    probe.volume_root = root.string();
    probe.user = "alice";
    probe.mount_table = [this, table]() {
      ++table_reads;
      return table;
    };
    return host::get_tolvek_drive_locations(probe);
  }
  void volume(const std::string& place, bool with_record = true) {
    fs::create_directories(root.string() + place + (with_record ? "/RECORD" : ""));
  }
  std::string at(const std::string& place) { return root.string() + place; }

  testing_support::TempHome home;
  fs::path root;
  int table_reads = 0;
};

TEST_F(DriveLocations, NoVolumeMeansNoMountTableRead) {
  EXPECT_TRUE(detect("/dev/sdb1 on " + at("/Volumes/Tolvek") + " (msdos)\n").empty());
  volume("/Volumes/Tolvek", false);  // mounted, but without recordings
  EXPECT_TRUE(detect("/dev/sdb1 on " + at("/Volumes/Tolvek") + " (msdos)\n").empty());
  EXPECT_EQ(table_reads, 0);
}

TEST_F(DriveLocations, OnlyMountedVolumesWithRecordingsCount) {
  volume("/Volumes/Tolvek");
  volume("/media/alice/TOLVEK");
  volume("/run/media/alice/TOLVEK");
  struct Case {
    std::string name;
    std::optional<std::string> table;
    std::vector<std::string> found;
  } cases[] = {
      {"not mounted: a plain folder", "/dev/sda1 on / type ext4 (rw)\n", {}},
      {"mount output",
       "/dev/disk4s1 on " + at("/Volumes/Tolvek") + " (msdos, local, nodev)\n",
       {at("/Volumes/Tolvek")}},
      {"mount output is case-sensitive", "/dev/disk4s1 on " + at("/Volumes/TOLVEK") + " (msdos)\n", {}},
      {"a longer mount point is another one", "/dev/disk4s1 on " + at("/Volumes/Tolvek2") + " (msdos)\n", {}},
      {"proc mounts form",
       "/dev/sdb1 " + at("/media/alice/TOLVEK") + " vfat rw,nosuid 0 0\n",
       {at("/media/alice/TOLVEK")}},
      {"proc mounts prefix", "/dev/sdb1 " + at("/media/alice/TOLVEK-old") + " vfat rw 0 0\n", {}},
      {"all three in order",
       "/dev/sdc1 " + at("/run/media/alice/TOLVEK") + " vfat rw 0 0\n/dev/sdb1 on " + at("/Volumes/Tolvek") +
           " type vfat (rw)\n/dev/sdd1 " + at("/media/alice/TOLVEK") + " vfat rw 0 0\n",
       {at("/Volumes/Tolvek"), at("/media/alice/TOLVEK"), at("/run/media/alice/TOLVEK")}},
      {"unreadable table", std::nullopt, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(detect(c.table), c.found) << c.name;
}

// The same places, and the same any-case name, as the file scope that lets
// the interface read the recordings.
TEST_F(DriveLocations, TheVolumeNameInAnyLetterCaseUnderEveryMountFolder) {
  const std::vector<std::string> places = {"/Volumes/TOLVEK", "/media/alice/Tolvek", "/run/media/alice/tolvek",
                                           "/media/TOLVEK",   "/run/media/ToLvEk",   "/mnt/Tolvek"};
  std::string table;
  for (const auto& place : places) {
    volume(place);
    table += "/dev/sdx " + at(place) + " vfat rw 0 0\n";
  }
  volume("/media/bob/TOLVEK");  // another user's volume
  volume("/mnt/TOLVEK2");       // another name
  table += "/dev/sdy " + at("/media/bob/TOLVEK") + " vfat rw 0 0\n/dev/sdz " + at("/mnt/TOLVEK2") + " vfat rw 0 0\n";
  std::vector<std::string> expected;
  for (const auto& place : places) expected.push_back(at(place));
  EXPECT_EQ(detect(table), expected);
}

TEST_F(DriveLocations, ReadsTheTableOnceAndFollowsLinks) {
  fs::create_directories(root / "Volumes");
  fs::create_directories(home.root() / "disk/RECORD");
  fs::create_directory_symlink(home.root() / "disk", root / "Volumes/Tolvek");
  std::string table = "/dev/sdb1 on " + at("/Volumes/Tolvek") + " (msdos)\n";
  EXPECT_EQ(detect(table), std::vector<std::string>{at("/Volumes/Tolvek")});
  EXPECT_EQ(table_reads, 1);
}

TEST(MountTable, UnescapesProcMountPoints) {
  EXPECT_TRUE(host::mount_table_lists("/dev/sdb1 /media/a\\040b/TOLVEK vfat rw 0 0\n", "/media/a b/TOLVEK"));
  EXPECT_FALSE(host::mount_table_lists("/dev/sdb1 /media/a\\040b/TOLVEK vfat rw 0 0\n", "/media/a\\040b/TOLVEK"));
}

TEST(MountTable, RunsTheMountToolFromThePath) {
  testing_support::TempHome home;
  auto bin = home.root() / "bin";
  testing_support::write_file(bin / "mount", "#!/bin/sh\necho 'dev on /Volumes/Tolvek (msdos)'\nexit 3\n");
  fs::permissions(bin / "mount", fs::perms::owner_all);
  home.set("PATH", bin.string());
  EXPECT_EQ(host::run_mount_tool(), "dev on /Volumes/Tolvek (msdos)\n");  // the exit status is not looked at
  EXPECT_EQ(host::run_mount_tool("no-such-mount-tool"), std::nullopt);
}

}  // namespace
