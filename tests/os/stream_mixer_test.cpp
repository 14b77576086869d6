// Several playback streams of one application, mixed as they arrive.
#include "os/linux/stream_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using os::pulse::StreamMixer;

std::vector<float> push(StreamMixer& mixer, std::uint32_t id, std::vector<float> frames) {
  auto out = mixer.push(id, frames);
  return {out.begin(), out.end()};
}

TEST(StreamMixer, OneStreamPassesStraightThrough) {
  StreamMixer mixer(100);
  mixer.add(1);
  EXPECT_EQ(push(mixer, 1, {0.1f, 0.2f}), (std::vector<float>{0.1f, 0.2f}));
  EXPECT_TRUE(push(mixer, 7, {0.5f}).empty());  // not a stream of the mix
}

TEST(StreamMixer, FramesLeaveOnceEveryStreamHasWrittenThem) {
  StreamMixer mixer(100);
  mixer.add(1);
  mixer.add(2);
  EXPECT_TRUE(push(mixer, 1, {0.1f, 0.1f, 0.1f}).empty());
  EXPECT_EQ(push(mixer, 2, {0.2f, 0.2f}), (std::vector<float>{0.3f, 0.3f}));
  EXPECT_EQ(push(mixer, 2, {0.2f, 0.2f}), (std::vector<float>{0.3f}));
  // What a stream wrote before it left stays in the mix; it no longer holds
  // the other back.
  mixer.remove(2);
  EXPECT_EQ(push(mixer, 1, {0.1f, 0.1f}), (std::vector<float>{0.3f, 0.1f}));
}

TEST(StreamMixer, AStreamThatFallsTooFarBehindCountsAsSilent) {
  StreamMixer mixer(2);
  mixer.add(1);
  mixer.add(2);  // paused: sends nothing
  EXPECT_TRUE(push(mixer, 1, {0.1f, 0.1f}).empty());
  EXPECT_EQ(push(mixer, 1, {0.1f, 0.1f, 0.1f}), (std::vector<float>(3, 0.1f)));
  // When it resumes it joins at the edge of the allowed lag.
  EXPECT_EQ(push(mixer, 2, {0.2f}), (std::vector<float>{0.3f}));
}

}  // namespace
