// A small ZIP writer: Deflate or stored entries with Unix permission bits
// 0644 and UTF-8 names, no folder entries, no ZIP64 (entries and the archive
// stay below 4 GiB). Entries are compressed apart from writing, so several
// can be compressed at once and written in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace host {

// Date and time in the form ZIP stores them (two-second resolution).
struct DosDateTime {
  std::uint16_t date = (1 << 5) | 1;  // 1980-01-01
  std::uint16_t time = 0;
};
// The current UTC time; years outside 1980 to 2107 give 1980-01-01 00:00:00.
DosDateTime dos_date_time_now();
DosDateTime dos_date_time(int year, int month, int day, int hour, int minute, int second);

enum class ZipMethod : std::uint16_t { Stored = 0, Deflate = 8 };

struct CompressedEntry {
  std::string data;  // raw Deflate at the default level, or the content itself when stored
  std::uint32_t crc32 = 0;
  std::uint64_t size = 0;
  ZipMethod method = ZipMethod::Deflate;
};
CompressedEntry deflate_entry(std::string_view content);
CompressedEntry store_entry(std::string content);
// Stores what is compressed already (audio and video by their extension),
// where Deflate would spend seconds to save almost nothing; deflates the rest.
CompressedEntry compress_for_archive(std::string_view entry_name, std::string content);

// The largest entry or archive offset the format holds without ZIP64.
constexpr std::uint64_t kZipLimit = 0xFFFFFFFFu;

class ZipWriter {
 public:
  // Writes to fd from its current start (offset 0), sequentially.
  explicit ZipWriter(int fd);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Each entry: start it, then hand it its compressed content.
  base::Result<void> start_entry(const std::string& name, DosDateTime when);
  base::Result<void> write_entry(const CompressedEntry& entry);
  // An entry whose content arrives in parts (a download): compressed as it
  // comes by the rule of compress_for_archive, its header completed in place
  // once its size and checksum are known. Nothing of it is kept in memory.
  base::Result<void> start_streamed_entry(const std::string& name, DosDateTime when);
  base::Result<void> stream(std::string_view part);
  base::Result<void> end_streamed_entry();
  // Takes back the streamed entry in progress and every byte written of it.
  base::Result<void> abandon_streamed_entry();

  // Writes the central directory and the end record.
  base::Result<void> finish();

 private:
  struct Record {
    std::string name;
    DosDateTime when;
    std::uint16_t flags = 0;
    ZipMethod method = ZipMethod::Deflate;
    std::uint32_t crc32 = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
  };
  base::Result<void> put(std::string_view bytes);
  base::Result<void> deflate_part(std::string_view part, bool last);
  static void put_shared_fields(std::string& out, const Record& record);

  int fd_;
  std::uint64_t offset_ = 0;
  bool entry_open_ = false;
  std::vector<Record> records_;
  // The streamed entry in progress: its running checksum and size, and its
  // Deflate stream (none when stored).
  struct Streamed;
  std::unique_ptr<Streamed> streamed_;
};

}  // namespace host
