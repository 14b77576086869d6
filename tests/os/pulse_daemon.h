// A private PulseAudio server for one test process: its own runtime folder,
// a null output "Test Speakers" at 44.1 kHz (the default output) and a FIFO
// source "Test Microphone" that gives 48 kHz stereo float (the default
// input). The process's PULSE_SERVER points at it while it lives.
#pragma once

#include <sys/types.h>

#include <memory>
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
  // Plays interleaved stereo float frames at 44.1 kHz on the default output;
  // returns once the player has been handed all of it.
  bool play(const std::vector<float>& stereo);
  // Ends the server as a crash would, leaving its clients behind.
  void kill_server();

 private:
  PulseDaemon() = default;
  testing_support::TempDir folder_;  // the microphone's FIFO and the client settings; outlives the server
  std::string dir_ = folder_.path().string();
  std::unique_ptr<testing_support::PrivatePulseServer> server_;
  int fifo_ = -1;
};

}  // namespace test
