// A private PulseAudio server for one test process: its own runtime folder,
// a null output "Test Speakers" at 44.1 kHz (the default output) and a FIFO
// source "Test Microphone" that gives 48 kHz stereo float (the default
// input). The process's PULSE_SERVER points at it while it lives.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/private_pulse_server.h"
#include "../support/temp_dir.h"

namespace test {

class PulseDaemon {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kMicRate = 48000;

  // Null (with the reason on stderr) when the server does not come up.
  static std::unique_ptr<PulseDaemon> start();
  ~PulseDaemon();

  // Interleaved stereo float frames into the microphone's FIFO.
  bool feed_microphone(const std::vector<float>& stereo);
  // Adds a microphone of the given sound-server sample format ("s24le", ...),
  // rate and channel count; what play() plays on the output "<name>_feed"
  // comes out of it.
  bool add_microphone(const std::string& name, const std::string& description, const std::string& format, int rate,
                      int channels);
  // Plays interleaved stereo float frames at 44.1 kHz on an output (the first
  // one by default); returns once the player has been handed all of it.
  bool play(const std::vector<float>& stereo, const std::string& output = "tolvek_test_out");
  // Ends the server as a crash would, leaving its clients behind.
  void kill_server();
  // After kill_server: the same server again, on the same address.
  bool restart();
  // Runs pactl with the arguments (a shell word list) on this server; its
  // output without the final line break, nothing when it failed.
  std::optional<std::string> pactl(const std::string& arguments);

 private:
  PulseDaemon() = default;
  testing_support::TempDir folder_;  // the microphone's FIFO and the client settings; outlives the server
  std::string dir_ = folder_.path().string();
  std::unique_ptr<testing_support::PrivatePulseServer> server_;
  int fifo_ = -1;
};

}  // namespace test
