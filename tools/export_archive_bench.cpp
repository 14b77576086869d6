// Archive writing speed: export_recording_assets on 100 MB of entries beside
// `zip -6` on the same files. Prints MB/s for both and their ratio.
#include <glib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/export/export_command.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 20;
constexpr std::size_t kFileSize = 5 << 20;  // 20 x 5 MiB = 100 MiB
constexpr int kRounds = 3;

// Documents as exports hold them: text streams that compress well, mixed
// with image data that does not.
std::string document(unsigned seed) {
  static const char* words[] = {"recording", "summary", "speaker",    "action", "items",   "the",
                                "meeting",   "and",     "transcript", "notes",  "decided", "follow",
                                "up",        "with",    "team",       "next",   "week"};
  std::mt19937 random(seed);
  std::string out;
  out.reserve(kFileSize);
  while (out.size() < kFileSize) {
    if (random() % 10 < 6) {
      for (int i = 0; i < 4000 && out.size() < kFileSize; ++i) {
        out += words[random() % std::size(words)];
        out += random() % 12 == 0 ? '\n' : ' ';
      }
    } else {
      for (int i = 0; i < 16384 && out.size() < kFileSize; ++i) out += static_cast<char>(random());
    }
  }
  out.resize(kFileSize);
  return out;
}

std::string encode(const std::string& bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "tolvek-bench-XXXXXX").string();
  fs::path root = mkdtemp(pattern.data());
  fs::path files = root / "files";
  fs::create_directories(files);
  fs::create_directories(root / "Documents");
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);

  host::ExportArgs args;
  args.zip_name = "bench";
  args.output_path = (root / "Documents/ours.zip").string();
  double megabytes = 0;
  for (int i = 0; i < kFiles; ++i) {
    std::string content = document(static_cast<unsigned>(i));
    std::string name = "document-" + std::to_string(i) + ".pdf";
    std::ofstream(files / name, std::ios::binary) << content;
    args.entries.push_back({name, encode(content)});
    megabytes += static_cast<double>(content.size()) / (1 << 20);
  }

  std::vector<double> ours, theirs;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    auto written = host::export_recording_assets(args);
    ours.push_back(seconds_since(start));
    if (!written) {
      std::fprintf(stderr, "export failed: %s\n", written.error().c_str());
      return 1;
    }

    fs::remove(root / "theirs.zip");
    start = Clock::now();
    std::string command = "cd '" + files.string() + "' && zip -q -6 '" + (root / "theirs.zip").string() + "' *.pdf";
    int status = std::system(command.c_str());
    theirs.push_back(seconds_since(start));
    if (status != 0) {
      std::fprintf(stderr, "zip failed\n");
      return 1;
    }
  }
  double best_ours = *std::min_element(ours.begin(), ours.end());
  double best_theirs = *std::min_element(theirs.begin(), theirs.end());
  std::printf("export archive: %.0f MiB in %d entries, best of %d\n", megabytes, kFiles, kRounds);
  std::printf("  export_recording_assets  %7.1f MB/s  (%.0f KiB archive)\n", megabytes / best_ours,
              static_cast<double>(fs::file_size(root / "Documents/ours.zip")) / 1024);
  std::printf("  zip -6                   %7.1f MB/s  (%.0f KiB archive)\n", megabytes / best_theirs,
              static_cast<double>(fs::file_size(root / "theirs.zip")) / 1024);
  std::printf("  ratio (ours / zip)       %7.2f  (target: at least 1.00)\n", best_theirs / best_ours);
  fs::remove_all(root);
  return 0;
}
