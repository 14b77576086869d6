// The tap's samples turned into 16-bit mono: layouts, bounds and the values
// at the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modules/system_audio/audio_stream_output.h"
#include "modules/system_audio/tap_conversion.h"

namespace {

using system_audio::tap_to_mono16;
using system_audio::to_int16;

TEST(TapConversion, FrameAveragesBecomeSixteenBitSamples) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, std::int16_t> cases[] = {
      {0.0f, 0},    {0.5f, 16383},  {1.0f, 32767},      {-1.0f, -32767},     {2.0f, 32767},
      {inf, 32767}, {-inf, -32767}, {std::nanf(""), 0}, {-0.99999f, -32766},
  };
  for (auto [average, expected] : cases) EXPECT_EQ(to_int16(average), expected) << average;
}

std::vector<std::int16_t> convert(const std::vector<os::CaptureBuffer>& buffers, std::uint32_t channels,
                                  bool interleaved = true) {
  std::vector<std::int16_t> out;
  auto count = tap_to_mono16({buffers.data(), buffers.size()},
                             {os::SampleFormat::kFloat32, channels, interleaved, 48000.0}, out);
  out.resize(count);
  return out;
}

os::CaptureBuffer bufferOf(const std::vector<float>& samples) {
  return {samples.data(), static_cast<std::uint32_t>(samples.size() * sizeof(float))};
}

TEST(TapConversion, StereoFramesAreAveragedAndOnlyWholeFramesCount) {
  std::vector<float> stereo = {0.5f, -0.5f, 0.5f, 0.5f, -1.0f, -1.0f};
  EXPECT_EQ(convert({bufferOf(stereo)}, 2), (std::vector<std::int16_t>{0, 16383, -32767}));

  std::vector<float> odd(961, 0.25f);
  EXPECT_EQ(convert({bufferOf(odd)}, 2).size(), 480u);
  std::vector<float> mono(480, 0.25f);
  EXPECT_EQ(convert({bufferOf(mono)}, 1).size(), 480u);
  // Less than a frame, or no data at all, gives nothing rather than a guess.
  std::vector<float> one = {0.5f};
  EXPECT_TRUE(convert({bufferOf(one)}, 2).empty());
  EXPECT_TRUE(convert({os::CaptureBuffer{nullptr, 64}}, 1).empty());
  EXPECT_TRUE(convert({}, 1).empty());
}

TEST(TapConversion, PlanarInputIsReadOneBufferPerChannel) {
  std::vector<float> left = {0.5f, 0.5f, -1.0f, 0.9f};
  std::vector<float> right = {-0.5f, 0.5f, -1.0f};  // shorter: only the frames both hold
  EXPECT_EQ(convert({bufferOf(left), bufferOf(right)}, 2, false), (std::vector<std::int16_t>{0, 16383, -32767}));
  // A channel's buffer missing: nothing to mix.
  EXPECT_TRUE(convert({bufferOf(left)}, 2, false).empty());
}

TEST(TapConversion, OtherSampleFormatsGiveNothing) {
  std::vector<std::int16_t> out;
  std::vector<float> samples(8, 0.5f);
  auto buffer = bufferOf(samples);
  EXPECT_EQ(tap_to_mono16({&buffer, 1}, {os::SampleFormat::kInt16, 1, true, 48000.0}, out), 0u);
}

}  // namespace

namespace {

struct Delivered {
  std::vector<std::int16_t> samples;
  std::int32_t bytes = -1;
  std::int32_t rate = 0;
};

Delivered outputOf(const system_audio::SampleBuffer& buffer) {
  Delivered delivered;
  system_audio::AudioStreamOutput output([&](const std::uint8_t* bytes, std::int32_t count, std::int32_t rate) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes);
    delivered.samples.assign(samples, samples + count / 2);
    delivered.bytes = count;
    delivered.rate = rate;
  });
  output.did_output(buffer);
  return delivered;
}

TEST(AudioStreamOutput, FloatIsConvertedSixteenBitPassesAndSeveralChannelsAreMixedDown) {
  std::vector<float> floats(240, 0.5f);
  auto converted = outputOf({floats.data(), 960, os::SampleFormat::kFloat32, 1, 48000.7});
  EXPECT_EQ(converted.bytes, 480);
  EXPECT_EQ(converted.rate, 48000);
  EXPECT_EQ(converted.samples.front(), 16383);

  std::vector<std::int16_t> mono(480);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<std::int16_t>(i * 7 - 1000);
  auto passed = outputOf({mono.data(), 960, os::SampleFormat::kInt16, 1, 44100});
  EXPECT_EQ(passed.samples, mono);

  std::vector<std::int16_t> stereo = {100, 300, -32768, -32768, 32767, -32767};
  EXPECT_EQ(outputOf({stereo.data(), 12, os::SampleFormat::kInt16, 2, 44100}).samples,
            (std::vector<std::int16_t>{200, -32768, 0}));

  std::vector<std::int32_t> other(8, 1);
  EXPECT_EQ(outputOf({other.data(), 32, os::SampleFormat::kInt32, 1, 44100}).bytes, -1);
  EXPECT_EQ(outputOf({nullptr, 32, os::SampleFormat::kFloat32, 1, 44100}).bytes, -1);
}

}  // namespace
