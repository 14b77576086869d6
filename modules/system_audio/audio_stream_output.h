// An output object for a stream of what applications play: turns each
// buffer into 16-bit mono for one callback. 32-bit float samples are
// converted like the tap's; 16-bit samples pass as they are, mixed down to
// mono when there are several channels; other formats are dropped. Buffers
// it cannot read are dropped without a word. Nothing in the module makes one
// yet: it is the piece a stream of another kind plugs into.
#pragma once

#include <vector>

#include "modules/system_audio/capture_callback.h"
#include "modules/system_audio/sample_buffer.h"

namespace system_audio {

class AudioStreamOutput {
 public:
  explicit AudioStreamOutput(CaptureCallback callback) : callback_(std::move(callback)) {}

  // On the thread that delivers the stream; one call at a time.
  void did_output(const SampleBuffer& buffer);

 private:
  const CaptureCallback callback_;
  std::vector<std::int16_t> samples_;
};

}  // namespace system_audio
