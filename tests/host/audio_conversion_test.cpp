#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

#include "audio_test_support.h"
#include "host/audio/audio_events.h"
#include "host/audio/resampler.h"
#include "host/audio/sample_convert.h"

namespace {

using host::audio::StreamResampler;

std::vector<std::int16_t> pcm_values(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> values;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    values.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return values;
}

std::vector<float> sine(double frequency, std::uint32_t rate, std::size_t count, float amplitude = 0.5f) {
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / rate));
  return samples;
}

double rms(std::span<const float> samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

TEST(Pcm16, ClampsScalesTruncatesAndWritesLittleEndian) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> in = {1.5f, -1.5f, 0.5f, -0.5f, nan, 0.0f, 1.0f, -1.0f, 0.25f};
  std::vector<std::uint8_t> bytes;
  host::audio::to_pcm16(in, bytes);
  EXPECT_EQ(pcm_values(bytes), (std::vector<std::int16_t>{32767, -32767, 16383, -16383, 0, 0, 32767, -32767, 8191}));
  // Low byte first: -32767 is 0x8001.
  EXPECT_EQ(bytes[2], 0x01);
  EXPECT_EQ(bytes[3], 0x80);
}

TEST(AudioPayload, HasItsKeysInOrderAndStandardBase64) {
  std::vector<std::uint8_t> pcm(320);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::uint8_t>(i * 7);
  auto payload = host::audio::audio_payload(pcm, 16000);
  std::string data = payload["data"].get<std::string>();
  EXPECT_EQ(data.size(), 428u);
  EXPECT_EQ(base::dump_json(payload), R"({"data":")" + data + R"(","length":320,"sample_rate":16000})");
  gsize size = 0;
  guchar* decoded = g_base64_decode(data.c_str(), &size);
  EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + size), pcm);
  g_free(decoded);
  // Padding and no line breaks.
  EXPECT_EQ(base::dump_json(host::audio::audio_payload(std::vector<std::uint8_t>{0xfb, 0xff}, 16000)),
            R"({"data":"+/8=","length":2,"sample_rate":16000})");
}

struct FormatCase {
  os::SampleFormat format;
  std::vector<std::uint8_t> bytes;
  std::vector<float> expected;
};

TEST(SampleFormats, ConvertEachFormatToFloat) {
  auto bytes_of = [](auto... values) {
    std::vector<std::uint8_t> out;
    (
        [&](auto v) {
          std::uint8_t raw[sizeof v];
          std::memcpy(raw, &v, sizeof v);
          out.insert(out.end(), raw, raw + sizeof v);
        }(values),
        ...);
    return out;
  };
  std::vector<FormatCase> cases = {
      {os::SampleFormat::kFloat32, bytes_of(0.25f, -2.0f), {0.25f, -2.0f}},
      {os::SampleFormat::kFloat64, bytes_of(0.5, -0.125), {0.5f, -0.125f}},
      {os::SampleFormat::kInt16,
       bytes_of(std::int16_t{-32768}, std::int16_t{16384}, std::int16_t{32767}),
       {-1.0f, 0.5f, 32767.0f / 32768.0f}},
      {os::SampleFormat::kInt32,
       bytes_of(std::numeric_limits<std::int32_t>::min(), std::int32_t{1 << 30}),
       {-1.0f, 0.5f}},
      {os::SampleFormat::kUInt16, bytes_of(std::uint16_t{0}, std::uint16_t{65535}), {-1.0f, 1.0f}},
  };
  for (const auto& c : cases) {
    std::size_t count = c.bytes.size() / host::audio::sample_size(c.format);
    // Read from an odd address: device buffers need not be aligned for us.
    std::vector<std::uint8_t> shifted(1);
    shifted.insert(shifted.end(), c.bytes.begin(), c.bytes.end());
    std::vector<float> out(count);
    ASSERT_EQ(host::audio::convert_samples(c.format, shifted.data() + 1, count, out.data()), count);
    EXPECT_EQ(out, c.expected) << static_cast<int>(c.format);
  }
  float unused = 0;
  EXPECT_EQ(host::audio::convert_samples(os::SampleFormat::kOther, &unused, 1, &unused), 0u);
}

TEST(Downmix, AveragesWholeFramesAndDropsAPartialOne) {
  std::vector<float> mono;
  host::audio::downmix(std::vector<float>{0.5f, -0.5f, 1.0f, 0.0f, 0.25f}, 2, mono);
  EXPECT_EQ(mono, (std::vector<float>{0.0f, 0.5f}));
  host::audio::downmix(std::vector<float>{0.3f, 0.3f, 0.6f}, 3, mono);
  EXPECT_FLOAT_EQ(mono.at(0), 0.4f);
  host::audio::downmix(std::vector<float>{0.3f}, 2, mono);
  EXPECT_TRUE(mono.empty());
  for (std::size_t channels : {0u, 1u}) {
    host::audio::downmix(std::vector<float>{0.1f, 0.2f}, channels, mono);
    EXPECT_EQ(mono, (std::vector<float>{0.1f, 0.2f}));
  }
  std::vector<float> stereo(1024, 0.25f);
  host::audio::downmix(stereo, 2, mono);
  EXPECT_EQ(mono.size(), 512u);
}

TEST(Resampler, PassesSixteenKilohertzThroughBitForBit) {
  StreamResampler resampler;
  auto in = sine(440, 16000, 777);
  in[3] = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> out;
  resampler.resample_to_16k(in, 16000, out);
  ASSERT_EQ(out.size(), in.size());
  EXPECT_EQ(std::memcmp(out.data(), in.data(), in.size() * sizeof(float)), 0);
  resampler.resample_to_16k({}, 16000, out);
  EXPECT_TRUE(out.empty());
}

// However a stream is cut into buffers, the output is the same: the filter's
// state crosses buffer edges, so nothing is lost or doubled there.
TEST(Resampler, OutputDoesNotDependOnBufferEdges) {
  for (std::uint32_t rate : {48000u, 44100u, 8000u}) {
    auto in = sine(997, rate, rate / 2);
    StreamResampler whole;
    std::vector<float> expected, out;
    whole.resample_to_16k(in, rate, expected);
    whole.flush(expected);

    StreamResampler pieces;
    std::vector<float> got;
    std::mt19937 random(rate);
    for (std::size_t at = 0; at < in.size();) {
      std::size_t n = std::min<std::size_t>(random() % 700, in.size() - at);
      pieces.resample_to_16k(std::span<const float>(in).subspan(at, n), rate, out);
      got.insert(got.end(), out.begin(), out.end());
      at += n;
    }
    pieces.flush(got);
    ASSERT_EQ(got.size(), expected.size()) << rate;
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], expected[i], 1e-6) << rate << " at " << i;
  }
}

// A 48 kHz microphone and a 44.1 kHz system stream stay aligned over an
// hour: the filter holds back a few milliseconds at any moment, that never
// grows, and at the end the stream has yielded exactly its duration.
TEST(Resampler, AnHourOfAudioYieldsAnHourAtSixteenKilohertz) {
  for (std::uint32_t rate : {48000u, 44100u}) {
    StreamResampler resampler;
    std::vector<float> buffer(rate / 100, 0.0f);  // 10 ms buffers
    std::vector<float> out;
    std::uint64_t produced = 0;
    std::uint64_t most_held = 0;
    const std::uint64_t buffers = 3600ull * 100;
    for (std::uint64_t i = 1; i <= buffers; ++i) {
      resampler.resample_to_16k(buffer, rate, out);
      produced += out.size();
      ASSERT_LE(produced, i * 160) << rate;
      most_held = std::max(most_held, i * 160 - produced);
    }
    EXPECT_LT(most_held, 400u) << rate;  // 25 ms
    out.clear();
    resampler.flush(out);
    EXPECT_EQ(produced + out.size(), buffers * 160) << rate;
  }
}

TEST(Resampler, KeepsATonesPitchAndFoldsNothingBackFromAboveEightKilohertz) {
  for (std::uint32_t rate : {48000u, 44100u}) {
    StreamResampler resampler;
    std::vector<float> out;
    resampler.resample_to_16k(sine(440, rate, rate), rate, out);
    std::vector<std::uint8_t> pcm;
    host::audio::to_pcm16(out, pcm);
    EXPECT_NEAR(test::dominant_frequency(pcm_values(pcm)), 440.0, 1.0) << rate;
    EXPECT_NEAR(rms(std::span<const float>(out).subspan(1000)), 0.5 / std::sqrt(2.0), 0.01) << rate;

    // 12 kHz would fold back to 4 kHz without the filter.
    StreamResampler high;
    high.resample_to_16k(sine(12000, rate, rate), rate, out);
    EXPECT_LT(rms(std::span<const float>(out).subspan(1000)), 0.001) << rate;
  }
}

TEST(Resampler, ARateChangeFinishesTheOldStreamFirst) {
  StreamResampler resampler;
  std::vector<float> out;
  auto first = sine(440, 48000, 4800);
  resampler.resample_to_16k(first, 48000, out);
  std::size_t before = out.size();
  resampler.resample_to_16k(sine(440, 44100, 441), 44100, out);
  // The rest of the 48 kHz second's 1,600 samples comes out with the new buffer.
  EXPECT_GE(before + out.size(), 1600u);
  EXPECT_LE(before + out.size(), 1600u + 160u);
}

}  // namespace
