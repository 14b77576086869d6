#include "host/export/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <ctime>

#include <unistd.h>

#include "host/files/os_error.h"
#include "host/files/replacing_file.h"

namespace host {
namespace {

constexpr std::uint16_t kVersionNeeded = 20;                // 2.0: Deflate
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | 20;     // Unix, 2.0
constexpr std::uint32_t kRegularFile0644 = 0100644u << 16;  // st_mode in the high half
constexpr std::uint16_t kUtf8Flag = 1 << 11;

void put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

bool is_ascii(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// zlib counts in uInt: long inputs go through it in pieces below 4 GiB.
constexpr std::size_t kStep = 1u << 30;

std::uint32_t crc_of(std::string_view content) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t done = 0; done < content.size();) {
    std::size_t step = std::min(kStep, content.size() - done);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(content.data() + done), static_cast<uInt>(step));
    done += step;
  }
  return static_cast<std::uint32_t>(crc);
}

bool is_compressed_media(std::string_view entry_name) {
  static constexpr std::array<std::string_view, 9> kExtensions = {"mp3", "m4a",  "mp4",  "aac", "ogg",
                                                                  "oga", "opus", "webm", "flac"};
  auto slash = entry_name.rfind('/');
  auto base = slash == std::string_view::npos ? entry_name : entry_name.substr(slash + 1);
  auto dot = base.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(base.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

}  // namespace

DosDateTime dos_date_time(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980 || year > 2107) return {};
  return {static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day),
          static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2))};
}

DosDateTime dos_date_time_now() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return dos_date_time(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

CompressedEntry deflate_entry(std::string_view content) {
  CompressedEntry entry;
  entry.size = content.size();
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  entry.data.resize(deflateBound(&stream, content.size()));
  std::size_t in_done = 0, out_done = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    std::size_t in_step = std::min(kStep, content.size() - in_done);
    std::size_t out_step = std::min(kStep, entry.data.size() - out_done);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data() + in_done));
    stream.avail_in = static_cast<uInt>(in_step);
    stream.next_out = reinterpret_cast<Bytef*>(entry.data.data() + out_done);
    stream.avail_out = static_cast<uInt>(out_step);
    bool last = in_done + in_step == content.size();
    status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
    in_done += in_step - stream.avail_in;
    out_done += out_step - stream.avail_out;
    if (status == Z_STREAM_ERROR) break;
  }
  deflateEnd(&stream);
  entry.data.resize(out_done);
  entry.crc32 = crc_of(content);
  return entry;
}

CompressedEntry store_entry(std::string content) {
  CompressedEntry entry;
  entry.size = content.size();
  entry.crc32 = crc_of(content);
  entry.data = std::move(content);
  entry.method = ZipMethod::Stored;
  return entry;
}

CompressedEntry compress_for_archive(std::string_view entry_name, std::string content) {
  if (is_compressed_media(entry_name)) return store_entry(std::move(content));
  return deflate_entry(content);
}

struct ZipWriter::Streamed {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::uint64_t size = 0;
  std::uint64_t compressed_size = 0;
  bool deflating = false;
  z_stream deflater{};
  ~Streamed() {
    if (deflating) deflateEnd(&deflater);
  }
};

ZipWriter::ZipWriter(int fd) : fd_(fd) {}
ZipWriter::~ZipWriter() = default;

base::Result<void> ZipWriter::put(std::string_view bytes) {
  if (auto written = write_all(fd_, bytes.data(), bytes.size()); !written) return written;
  offset_ += bytes.size();
  return {};
}

void ZipWriter::put_shared_fields(std::string& out, const Record& record) {
  put16(out, kVersionNeeded);
  put16(out, record.flags);
  put16(out, static_cast<std::uint16_t>(record.method));
  put16(out, record.when.time);
  put16(out, record.when.date);
  put32(out, record.crc32);
  put32(out, record.compressed_size);
  put32(out, record.size);
  put16(out, static_cast<std::uint16_t>(record.name.size()));
  put16(out, 0);  // extra field
}

base::Result<void> ZipWriter::start_entry(const std::string& name, DosDateTime when) {
  if (entry_open_) return base::Error{"the previous entry has no content"};
  if (name.size() > 0xFFFF) return base::Error{"file name too long"};
  if (records_.size() >= 0xFFFF) return base::Error{"too many entries for an archive without ZIP64"};
  if (offset_ >= kZipLimit) return base::Error{"archive larger than 4 GiB"};
  Record record{name, when, static_cast<std::uint16_t>(is_ascii(name) ? 0 : kUtf8Flag)};
  record.offset = static_cast<std::uint32_t>(offset_);
  records_.push_back(record);
  entry_open_ = true;
  return {};
}

base::Result<void> ZipWriter::write_entry(const CompressedEntry& entry) {
  if (!entry_open_ || streamed_) return base::Error{"no entry started"};
  entry_open_ = false;
  Record& record = records_.back();
  if (entry.size >= kZipLimit || entry.data.size() >= kZipLimit) return base::Error{"entry of 4 GiB or more"};
  if (offset_ + 30 + record.name.size() + entry.data.size() >= kZipLimit)
    return base::Error{"archive larger than 4 GiB"};
  record.crc32 = entry.crc32;
  record.method = entry.method;
  record.compressed_size = static_cast<std::uint32_t>(entry.data.size());
  record.size = static_cast<std::uint32_t>(entry.size);

  std::string header;
  put32(header, 0x04034b50);
  put_shared_fields(header, record);
  header += record.name;
  if (auto written = put(header); !written) return written;
  return put(entry.data);
}

base::Result<void> ZipWriter::start_streamed_entry(const std::string& name, DosDateTime when) {
  if (auto started = start_entry(name, when); !started) return started;
  Record& record = records_.back();
  auto streamed = std::make_unique<Streamed>();
  record.method = is_compressed_media(name) ? ZipMethod::Stored : ZipMethod::Deflate;
  if (record.method == ZipMethod::Deflate) {
    if (deflateInit2(&streamed->deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      records_.pop_back();
      entry_open_ = false;
      return base::Error{"out of memory"};
    }
    streamed->deflating = true;
  }
  streamed_ = std::move(streamed);
  // The checksum and sizes are written once the content has passed.
  std::string header;
  put32(header, 0x04034b50);
  put_shared_fields(header, record);
  header += record.name;
  return put(header);
}

base::Result<void> ZipWriter::deflate_part(std::string_view part, bool last) {
  z_stream& stream = streamed_->deflater;
  std::array<char, 64 * 1024> out;
  std::size_t done = 0;
  int status = Z_OK;
  do {
    std::size_t step = std::min(kStep, part.size() - done);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data() + done));
    stream.avail_in = static_cast<uInt>(step);
    bool finishing = last && done + step == part.size();
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      status = deflate(&stream, finishing ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) return base::Error{"compression failed"};
      std::size_t produced = out.size() - stream.avail_out;
      streamed_->compressed_size += produced;
      if (auto written = put(std::string_view(out.data(), produced)); !written) return written;
    } while (stream.avail_out == 0 || (finishing && status != Z_STREAM_END));
    done += step;
  } while (done < part.size());
  return {};
}

base::Result<void> ZipWriter::stream(std::string_view part) {
  if (!streamed_) return base::Error{"no streamed entry started"};
  Streamed& entry = *streamed_;
  entry.size += part.size();
  if (entry.size >= kZipLimit) return base::Error{"entry of 4 GiB or more"};
  for (std::size_t done = 0; done < part.size();) {
    std::size_t step = std::min(kStep, part.size() - done);
    entry.crc = crc32(entry.crc, reinterpret_cast<const Bytef*>(part.data() + done), static_cast<uInt>(step));
    done += step;
  }
  if (entry.deflating) return deflate_part(part, false);
  entry.compressed_size += part.size();
  return put(part);
}

base::Result<void> ZipWriter::end_streamed_entry() {
  if (!streamed_) return base::Error{"no streamed entry started"};
  if (streamed_->deflating) {
    if (auto ended = deflate_part({}, true); !ended) return ended;
  }
  Record& record = records_.back();
  if (streamed_->compressed_size >= kZipLimit || offset_ >= kZipLimit) return base::Error{"archive larger than 4 GiB"};
  record.crc32 = static_cast<std::uint32_t>(streamed_->crc);
  record.compressed_size = static_cast<std::uint32_t>(streamed_->compressed_size);
  record.size = static_cast<std::uint32_t>(streamed_->size);
  streamed_.reset();
  entry_open_ = false;
  // The local header's checksum and sizes, 14 bytes past its start.
  std::string sizes;
  put32(sizes, record.crc32);
  put32(sizes, record.compressed_size);
  put32(sizes, record.size);
  for (std::size_t done = 0; done < sizes.size();) {
    ssize_t n = ::pwrite(fd_, sizes.data() + done, sizes.size() - done, static_cast<off_t>(record.offset + 14 + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return base::Error{os_error_text(n < 0 ? errno : EIO)};
    done += static_cast<std::size_t>(n);
  }
  return {};
}

base::Result<void> ZipWriter::abandon_streamed_entry() {
  if (!streamed_) return base::Error{"no streamed entry started"};
  std::uint64_t start = records_.back().offset;
  streamed_.reset();
  entry_open_ = false;
  records_.pop_back();
  if (::ftruncate(fd_, static_cast<off_t>(start)) != 0 || ::lseek(fd_, static_cast<off_t>(start), SEEK_SET) < 0)
    return base::Error{os_error_text(errno)};
  offset_ = start;
  return {};
}

base::Result<void> ZipWriter::finish() {
  if (entry_open_) return base::Error{"the last entry has no content"};
  std::uint64_t directory_offset = offset_;
  std::string directory;
  for (const auto& record : records_) {
    put32(directory, 0x02014b50);
    put16(directory, kVersionMadeBy);
    put_shared_fields(directory, record);
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, kRegularFile0644);
    put32(directory, record.offset);
    directory += record.name;
  }
  std::uint64_t directory_size = directory.size();
  if (directory_offset + directory_size >= kZipLimit) return base::Error{"archive larger than 4 GiB"};
  put32(directory, 0x06054b50);
  put16(directory, 0);
  put16(directory, 0);
  put16(directory, static_cast<std::uint16_t>(records_.size()));
  put16(directory, static_cast<std::uint16_t>(records_.size()));
  put32(directory, static_cast<std::uint32_t>(directory_size));
  put32(directory, static_cast<std::uint32_t>(directory_offset));
  put16(directory, 0);  // comment
  return put(directory);
}

}  // namespace host
