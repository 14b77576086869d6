#include "host/audio/system_audio_path.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FixedRateDevice final : public os::CaptureDevice {
 public:
  explicit FixedRateDevice(std::optional<double> rate) : rate_(rate) {}
  base::Result<void> create_io_proc(os::IoProc, void*) override { return {}; }
  base::Result<void> start() override { return {}; }
  std::optional<double> nominal_sample_rate() override { return rate_; }
  bool lost() const override { return false; }

 private:
  std::optional<double> rate_;
};

class IoProc : public testing::Test {
 protected:
  void SetUp() override { shared.active.store(true); }

  void use(os::SampleFormat format, std::uint32_t channels, bool interleaved, double rate = 48000) {
    ctx = std::make_unique<host::audio::TapCtx>();
    ctx->format = os::TapFormat{format, channels, interleaved, rate};
    ctx->producer = &shared.ring;
    ctx->active = &shared.active;
    ctx->sample_rate = &shared.sample_rate;
  }

  std::vector<float> run(std::vector<os::CaptureBuffer> buffers) {
    host::audio::system_audio_io_proc(os::CaptureBuffers{buffers.data(), buffers.size()}, ctx.get());
    std::vector<float> out(host::audio::kRingCapacity);
    out.resize(shared.ring.pop(out.data(), out.size()));
    return out;
  }

  template <typename T>
  static os::CaptureBuffer buffer(const std::vector<T>& samples) {
    return {samples.data(), static_cast<std::uint32_t>(samples.size() * sizeof(T))};
  }

  host::audio::SystemAudioShared shared;
  std::unique_ptr<host::audio::TapCtx> ctx;
};

TEST_F(IoProc, MixesInterleavedFloatFramesToTheirMean) {
  use(os::SampleFormat::kFloat32, 2, true);
  std::vector<float> stereo;
  for (int f = 0; f < 512; ++f) stereo.insert(stereo.end(), {f / 512.0f, 0.5f});
  auto mono = run({buffer(stereo)});
  ASSERT_EQ(mono.size(), 512u);
  for (int f = 0; f < 512; ++f) EXPECT_FLOAT_EQ(mono[f], (f / 512.0f + 0.5f) / 2) << f;
  // Fewer samples than channels: nothing.
  EXPECT_TRUE(run({buffer(std::vector<float>{0.1f})}).empty());
}

TEST_F(IoProc, MixesSeparateChannelsAndSkipsAMissingOne) {
  use(os::SampleFormat::kFloat32, 2, false);
  std::vector<float> left(10000, 0.25f), right(10000, -0.75f);
  auto mixed = run({buffer(left), buffer(right)});
  ASSERT_EQ(mixed.size(), 10000u);  // through the scratch in chunks of 8,192 and 1,808
  for (float s : mixed) ASSERT_FLOAT_EQ(s, -0.25f);

  std::vector<float> ramp = {0.1f, 0.2f, 0.3f};
  EXPECT_EQ(run({buffer(ramp), os::CaptureBuffer{nullptr, 12}}), ramp);
  EXPECT_EQ(run({os::CaptureBuffer{nullptr, 12}, buffer(ramp)}), ramp);
  EXPECT_TRUE(run({os::CaptureBuffer{nullptr, 12}, os::CaptureBuffer{nullptr, 12}}).empty());
}

TEST_F(IoProc, PushesMonoFloatAsItIs) {
  use(os::SampleFormat::kFloat32, 1, true);
  std::vector<float> mono = {0.5f, -1.5f, 0.0f};
  EXPECT_EQ(run({buffer(mono)}), mono);
}

TEST_F(IoProc, ConvertsOtherFormatsSampleBySampleWithoutMixing) {
  use(os::SampleFormat::kFloat64, 2, true);
  std::vector<double> doubles(512, 0.5);
  auto out = run({buffer(doubles)});  // 4,096 bytes
  EXPECT_EQ(out, std::vector<float>(512, 0.5f));

  use(os::SampleFormat::kInt16, 2, true);
  EXPECT_EQ(run({buffer(std::vector<std::int16_t>{-32768, 16384})}), (std::vector<float>{-1.0f, 0.5f}));
  EXPECT_TRUE(run({os::CaptureBuffer{"\x01", 1}}).empty());

  use(os::SampleFormat::kInt32, 1, true);
  EXPECT_EQ(run({buffer(std::vector<std::int32_t>{1 << 30})}), (std::vector<float>{0.5f}));

  for (auto format : {os::SampleFormat::kUInt16, os::SampleFormat::kOther}) {
    use(format, 1, true);
    EXPECT_TRUE(run({buffer(std::vector<std::uint16_t>{1, 2})}).empty());
  }
  use(os::SampleFormat::kInt16, 1, true);
  EXPECT_TRUE(run({}).empty());
  EXPECT_TRUE(run({os::CaptureBuffer{nullptr, 4}}).empty());
}

TEST_F(IoProc, TracksTheDeviceRateAndFallsBackToTheFormats) {
  use(os::SampleFormat::kFloat32, 1, true, 48000);
  run({buffer(std::vector<float>{0})});
  EXPECT_EQ(shared.sample_rate.load(), 48000u);
  FixedRateDevice changed(44100.9);
  ctx->device = &changed;
  run({buffer(std::vector<float>{0})});
  EXPECT_EQ(shared.sample_rate.load(), 44100u);
  FixedRateDevice unreadable(std::nullopt);
  ctx->device = &unreadable;
  shared.active.store(false);
  run({buffer(std::vector<float>{0})});
  EXPECT_EQ(shared.sample_rate.load(), 48000u);
}

TEST_F(IoProc, DropsWhatArrivesWhilePaused) {
  use(os::SampleFormat::kFloat32, 1, true);
  shared.active.store(false);
  EXPECT_TRUE(run({buffer(std::vector<float>(100, 0.5f))}).empty());
  EXPECT_EQ(shared.ring.written(), 0u);
  host::audio::system_audio_io_proc(os::CaptureBuffers{}, nullptr);  // no context: nothing happens
}

}  // namespace
