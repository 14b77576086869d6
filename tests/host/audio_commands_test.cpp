// The audio commands through the command table, on the scriptable audio system.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <regex>

#include "audio_test_support.h"
#include "host/audio/mic_capture.h"
#include "host/audio/system_audio_tap.h"
#include "os/sim/fake_audio.h"

namespace {

using base::Json;
using os::SampleFormat;
using os::sim::AudioStep;
using os::sim::FakeDevice;

constexpr const char* kMic = "mic-audio-data";
constexpr const char* kSystem = "system-audio-data";

class AudioCommands : public testing::Test {
 protected:
  void SetUp() override {
    fake = std::make_shared<os::sim::FakeAudioSystem>();
    os::use_audio_system(fake);
    fake->set_devices({{"a", "Built-in Mic", {SampleFormat::kFloat32, 1, 16000}},
                       {"b", "usb mic", {SampleFormat::kFloat32, 1, 16000}},
                       {"c", "USB Mic", {SampleFormat::kFloat32, 1, 16000}}});
    fake->set_default_input("a");
  }
  void TearDown() override {
    host.capture().shutdown();
    os::use_audio_system(nullptr);
  }
  // A fresh start inside one test: nothing captured, a new scripted system.
  void reset() {
    TearDown();
    SetUp();
  }

  base::Json ok(const std::string& command, const base::Json& args = base::Json::object()) {
    auto reply = host.call(command, args);
    EXPECT_TRUE(reply) << command << ": " << reply.error();
    return reply ? reply.value() : base::Json();
  }
  std::string error(const std::string& command, const base::Json& args = base::Json::object()) {
    auto reply = host.call(command, args);
    EXPECT_FALSE(reply) << command << " answered " << (reply ? reply->dump() : "");
    return reply ? "" : reply.error();
  }
  // Delivers floats as one buffer of the running stream.
  void deliver(const std::vector<float>& samples) {
    ASSERT_TRUE(fake->deliver(samples.data(), samples.size() * sizeof(float)));
  }
  template <typename T>
  void deliver_raw(const std::vector<T>& samples) {
    ASSERT_TRUE(fake->deliver(samples.data(), samples.size() * sizeof(T)));
  }

  std::shared_ptr<os::sim::FakeAudioSystem> fake;
  test::AudioHost host;
};

std::string capture_stdout_of(const std::function<void()>& run) {
  testing::internal::CaptureStdout();
  run();
  return testing::internal::GetCapturedStdout();
}

TEST_F(AudioCommands, ListsMicrophonesWithoutVirtualDevices) {
  std::vector<FakeDevice> devices;
  for (const char* name :
       {"MacBook Pro Microphone", "BlackHole 2ch", "Loopback Audio", "Soundflower (2ch)", "Multi-Output Device",
        "Aggregate Device", "My VIRTUAL Mic", "TolvekAudioTap", "Studio \"Mic\"", "ÉCOUTE VIRTUELLE"})
    devices.push_back({name, std::string(name)});
  devices.push_back({"unnamed", std::nullopt});
  fake->set_devices(devices);
  fake->set_default_input("MacBook Pro Microphone");
  base::Json list;
  auto out = capture_stdout_of([&] { list = ok("list_mic_devices"); });
  EXPECT_EQ(list, base::Json::parse(R"([
    {"id":"macos_mic_name:MacBook Pro Microphone","name":"MacBook Pro Microphone","isDefault":true},
    {"id":"macos_mic_name:Studio \"Mic\"","name":"Studio \"Mic\"","isDefault":false},
    {"id":"macos_mic_name:ÉCOUTE VIRTUELLE","name":"ÉCOUTE VIRTUELLE","isDefault":false}])"));
  EXPECT_EQ(base::dump_json(list[0]),
            R"({"id":"macos_mic_name:MacBook Pro Microphone","name":"MacBook Pro Microphone","isDefault":true})");
  EXPECT_EQ(out,
            "[MicCapture] Filtering virtual device from list: BlackHole 2ch\n"
            "[MicCapture] Filtering virtual device from list: Loopback Audio\n"
            "[MicCapture] Filtering virtual device from list: Soundflower (2ch)\n"
            "[MicCapture] Filtering virtual device from list: Multi-Output Device\n"
            "[MicCapture] Filtering virtual device from list: Aggregate Device\n"
            "[MicCapture] Filtering virtual device from list: My VIRTUAL Mic\n"
            "[MicCapture] Filtering virtual device from list: TolvekAudioTap\n");
}

TEST_F(AudioCommands, MarksDefaultsByExactName) {
  fake->set_devices({{"x", "Mic"}, {"y", "Mic"}, {"z", "mic"}});
  fake->set_default_input("x");
  auto list = ok("list_mic_devices");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], list[1]);  // same name: same id, both default
  EXPECT_TRUE(list[1]["isDefault"].get<bool>());
  EXPECT_FALSE(list[2]["isDefault"].get<bool>());

  fake->set_default_input(std::nullopt);
  for (const auto& device : ok("list_mic_devices")) EXPECT_FALSE(device["isDefault"].get<bool>());
  fake->set_enumeration_fails(true);
  EXPECT_EQ(ok("list_mic_devices"), base::Json::array());
}

TEST_F(AudioCommands, SmallCommandsAnswerTheirFixedReplies) {
  EXPECT_EQ(base::dump_json(ok("list_audio_apps")),
            R"([{"bundleId":"__ALL_SYSTEM_AUDIO__","name":"All System Audio","processId":0}])");
  EXPECT_EQ(ok("get_default_output_device"), base::Json(nullptr));
  fake->set_default_output("Speakers");
  EXPECT_EQ(ok("get_default_output_device"), base::Json("Speakers"));
  EXPECT_EQ(error("start_audio_monitoring"), "Audio monitoring disabled to avoid screen recording permission");
  EXPECT_EQ(ok("is_monitoring_audio"), base::Json(false));
  EXPECT_EQ(ok("stop_audio_monitoring"), base::Json(nullptr));
}

struct IdCase {
  const char* id;
  bool three_devices;
  const char* opened;
  bool fallback;
  const char* line;  // expected on stdout (found) or stderr (fallback)
};

TEST_F(AudioCommands, PicksTheDeviceAnIdNamesOrFallsBackToTheDefault) {
  const IdCase cases[] = {
      {"macos_mic_name:USB Mic", true, "c", false, "[MicCapture] Found device by name: 'USB Mic'\n"},
      {"macos_mic_name:USB Mic", false, "a", true,
       "[MicCapture] ⚠️ Device 'USB Mic' not found! Available: [\"Built-in Mic\", \"usb mic\"]. Falling back to "
       "default.\n"},
      {"macos_mic_2", true, "c", false, "[MicCapture] Found device by legacy index 2: 'USB Mic'\n"},
      {"macos_mic_+1", true, "b", false, "[MicCapture] Found device by legacy index 1: 'usb mic'\n"},
      {"macos_mic_2", false, "a", true,
       "[MicCapture] ⚠️ Legacy device ID 'macos_mic_2' not found (index out of range, 2 devices available). "
       "Falling "
       "back to default.\n"},
      {"macos_mic_-1", true, "a", true, "[MicCapture] ⚠️ Legacy device ID 'macos_mic_-1' not found"},
      {"macos_mic_x", true, "a", true, "[MicCapture] ⚠️ Legacy device ID 'macos_mic_x' not found"},
      {"macos_mic_", true, "a", true, "[MicCapture] ⚠️ Legacy device ID 'macos_mic_' not found"},
      {"macos_mic_name", true, "a", true, "[MicCapture] ⚠️ Legacy device ID 'macos_mic_name' not found"},
      {"macos_mic_18446744073709551616", true, "a", true, "[MicCapture] ⚠️ Legacy device ID 'macos_mic_1844"},
      {"macos_mic", true, "a", true,
       "[MicCapture] ⚠️ Unknown device ID format: 'macos_mic'. Falling back to default.\n"},
      {"", true, "a", true, "[MicCapture] ⚠️ Unknown device ID format: ''. Falling back to default.\n"},
      {"windows_mic_1", true, "a", true, "[MicCapture] ⚠️ Unknown device ID format: 'windows_mic_1'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<FakeDevice> devices = {{"a", "Built-in Mic", {SampleFormat::kFloat32, 1, 16000}},
                                       {"b", "usb mic", {SampleFormat::kFloat32, 1, 16000}}};
    if (c.three_devices) devices.push_back({"c", "USB Mic", {SampleFormat::kFloat32, 1, 16000}});
    fake->set_devices(devices);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto reply = ok("start_mic_capture_device", {{"deviceId", c.id}});
    auto out = testing::internal::GetCapturedStdout();
    auto err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fake->last_opened(), c.opened);
    std::string name = c.opened == std::string("a")   ? "Built-in Mic"
                       : c.opened == std::string("b") ? "usb mic"
                                                      : "USB Mic";
    EXPECT_EQ(base::dump_json(reply),
              R"({"deviceName":")" + name + R"(","usedFallback":)" + (c.fallback ? "true" : "false") + "}");
    EXPECT_NE((c.fallback ? err : out).find(c.line), std::string::npos) << out << err;
    if (c.fallback) {
      EXPECT_NE(err.find("[MicCapture] ⚠️ Using fallback device: 'Built-in Mic' (requested: Some(\"" +
                         std::string(c.id) + "\"))\n"),
                std::string::npos)
          << err;
      EXPECT_NE(out.find(" ms (FALLBACK)\n"), std::string::npos) << out;
    } else {
      EXPECT_EQ(err, "");
    }
  }
  EXPECT_EQ(fake->live_streams(), 1);
}

TEST(MicDiagnostics, NamesAppearEscapedAsInAStringLiteral) {
  EXPECT_EQ(host::audio::debug_list({"Mic", "a\"b", "c\\d", "e\nf\tg", std::string("\x01\x7f", 2), "Ü"}),
            R"(["Mic", "a\"b", "c\\d", "e\nf\tg", "\u{1}\u{7f}", "Ü"])");
  EXPECT_EQ(host::audio::debug_list({}), "[]");
}

TEST_F(AudioCommands, StartsOnTheDefaultDeviceWithoutAnId) {
  base::Json reply;
  auto out = capture_stdout_of([&] { reply = ok("start_mic_capture"); });
  EXPECT_EQ(base::dump_json(reply), R"({"deviceName":"Built-in Mic","usedFallback":false})");
  EXPECT_TRUE(std::regex_match(out, std::regex("\\[MicCapture\\] Available input devices: "
                                               "\\[\"Built-in Mic\", \"usb mic\", \"USB Mic\"\\]\n"
                                               "\\[MicCapture\\] No device ID specified, using default input device\n"
                                               "\\[MicCapture\\] Microphone capture started on 'Built-in Mic' in "
                                               "\\d+ ms\n")))
      << out;
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(true));
  EXPECT_EQ(capture_stdout_of([&] { EXPECT_EQ(ok("stop_mic_capture"), base::Json(nullptr)); }),
            "[MicCapture] Microphone capture stopped\n");
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(false));
  EXPECT_EQ(fake->live_streams(), 0);
  EXPECT_EQ(capture_stdout_of([&] { ok("stop_mic_capture"); }), "");

  // A default device whose name cannot be read is answered as "unknown".
  fake->set_default_input("hidden");
  fake->set_devices({{"hidden", std::nullopt, {SampleFormat::kFloat32, 1, 16000}}});
  EXPECT_EQ(base::dump_json(ok("start_mic_capture")), R"({"deviceName":"unknown","usedFallback":false})");
}

// The sound server may take long to answer: the audio commands wait for it on
// the capture's own thread, so the windows' main loop keeps answering, and
// later audio calls still see the earlier ones done.
TEST_F(AudioCommands, ASlowSoundServerNeverHoldsUpTheMainLoop) {
  fake->set_answer_delay(std::chrono::milliseconds(1000));
  std::atomic<bool> answered{false};
  host.app->handle_message("main", "app://localhost/index.html", fw::MockBackend::kToken,
                           host.backend->message("start_mic_capture"), [&](base::Result<base::Json> reply) {
                             EXPECT_TRUE(reply);
                             answered = true;
                           });
  auto platform = host.call("get_platform_info");
  ASSERT_TRUE(platform) << platform.error();
  EXPECT_FALSE(answered) << "the main loop waited for the sound server";
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(true));
  EXPECT_TRUE(answered);
}

TEST_F(AudioCommands, ReportsEachFailedStepAndKeepsNoStream) {
  struct Case {
    std::function<void()> arrange;
    std::string text;
  };
  std::vector<Case> cases = {
      {[&] { fake->set_default_input(std::nullopt); }, "No microphone device available"},
      {[&] {
         fake->set_default_input(std::nullopt);
         fake->set_server_running(false);
       },
       "The sound system is not running"},
      {[&] { fake->fail(AudioStep::kDefaultConfig, "device busy"); },
       "Failed to get mic config for 'Built-in Mic': device busy"},
      {[&] { fake->fail(AudioStep::kBuildStream, "no such format"); }, "Failed to build stream: no such format"},
      {[&] { fake->fail(AudioStep::kStartStream, "denied"); }, "Failed to start mic stream: denied"},
  };
  for (const auto& c : cases) {
    reset();
    ok("start_mic_capture");  // a failed start still ends the earlier stream
    c.arrange();
    EXPECT_EQ(error("start_mic_capture"), c.text);
    EXPECT_EQ(ok("is_mic_capturing"), base::Json(false)) << c.text;
    EXPECT_EQ(fake->live_streams(), 0) << c.text;
  }
}

TEST_F(AudioCommands, AsksTheServerForFloatWhereTheDeviceSpeaksAnotherFormat) {
  for (auto format : {SampleFormat::kFloat64, SampleFormat::kOther}) {
    fake->set_devices({{"a", "Built-in Mic", {format, 2, 44100}}});
    ok("start_mic_capture");
    auto config = fake->last_stream_config();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->format, SampleFormat::kFloat32);
    EXPECT_EQ(config->channels, 2);
    EXPECT_EQ(config->sample_rate, 44100u);
  }
  fake->set_devices({{"a", "Built-in Mic", {SampleFormat::kInt16, 1, 16000}}});
  ok("start_mic_capture");
  EXPECT_EQ(fake->last_stream_config()->format, SampleFormat::kInt16);  // read as it comes
  deliver_raw(std::vector<std::int16_t>{16384});
  EXPECT_EQ(host.take_events().back().samples, (std::vector<std::int16_t>{16383}));
}

TEST_F(AudioCommands, ConvertsEveryInputFormatAndMixesChannels) {
  auto start_with = [&](SampleFormat format) {
    fake->set_devices({{"a", "Built-in Mic", {format, 2, 16000}}});
    ok("start_mic_capture");
  };
  start_with(SampleFormat::kUInt16);
  deliver_raw(std::vector<std::uint16_t>{0, 65535, 65535, 65535, 0, 0});
  start_with(SampleFormat::kInt16);
  deliver_raw(std::vector<std::int16_t>{-32768, -32768, 16384, 0});
  start_with(SampleFormat::kInt32);
  deliver_raw(std::vector<std::int32_t>{1 << 30, 1 << 30});
  start_with(SampleFormat::kFloat32);
  deliver(std::vector<float>{0.5f, 0.5f, 3.0f, 1.0f, std::nanf(""), 0.0f, 0.25f});  // the odd sample is dropped
  deliver(std::vector<float>{});  // at 16 kHz an empty buffer sends nothing

  auto events = host.take_events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].samples, (std::vector<std::int16_t>{0, 32767, -32767}));
  EXPECT_EQ(events[1].samples, (std::vector<std::int16_t>{-32767, 8191}));
  EXPECT_EQ(events[2].samples, (std::vector<std::int16_t>{16383}));
  EXPECT_EQ(events[3].samples, (std::vector<std::int16_t>{16383, 32767, 0}));
  for (const auto& event : events) {
    EXPECT_EQ(event.name, kMic);
    EXPECT_EQ(event.payload["length"], base::Json(2 * event.samples.size()));
    EXPECT_EQ(event.payload["sample_rate"], base::Json(16000));
  }
}

TEST_F(AudioCommands, ResamplesAFortyEightKilohertzStereoMicrophone) {
  fake->set_devices({{"a", "Built-in Mic", {SampleFormat::kFloat32, 2, 48000}}});
  ok("start_mic_capture");
  std::vector<float> buffer(2 * 480);  // 10 ms
  for (int b = 0; b < 100; ++b) {
    for (int f = 0; f < 480; ++f) {
      float s = 0.5f * std::sin(2 * 3.14159265f * 440 * (b * 480 + f) / 48000.0f);
      buffer[2 * f] = buffer[2 * f + 1] = s;
    }
    deliver(buffer);
  }
  auto events = host.take_events();
  auto samples = test::samples_of(events, kMic);
  EXPECT_GE(events.size(), 98u);  // one per buffer, once the filter has filled
  EXPECT_GT(samples.size(), 16000u - 400u);
  EXPECT_LE(samples.size(), 16000u);
  EXPECT_NEAR(test::dominant_frequency(samples), 440.0, 1.0);
}

TEST_F(AudioCommands, ARestartStopsTheStreamAndWaitsBeforeOpeningAgain) {
  ok("start_mic_capture");
  auto out = capture_stdout_of([&] { ok("start_mic_capture_device", {{"deviceId", "macos_mic_name:USB Mic"}}); });
  std::smatch elapsed;
  ASSERT_TRUE(std::regex_search(out, elapsed, std::regex("started on 'USB Mic' in (\\d+) ms\n"))) << out;
  EXPECT_GE(std::stoi(elapsed[1]), 100);
  EXPECT_EQ(out.rfind("[MicCapture] Microphone capture stopped\n", 0), 0u) << out;
  EXPECT_EQ(fake->live_streams(), 1);
}

TEST_F(AudioCommands, StreamErrorsAreLoggedAndTheStreamKept) {
  ok("start_mic_capture");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(fake->stream_error("device unplugged"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[MicCapture] stream error: device unplugged\n");
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(true));
}

TEST_F(AudioCommands, StopAudioCaptureSilencesTheMicrophoneUntilAStartCommand) {
  ok("start_mic_capture");
  deliver({0.5f});
  EXPECT_EQ(host.take_events().size(), 1u);
  EXPECT_EQ(ok("stop_audio_capture"), base::Json(nullptr));
  deliver({0.5f});
  EXPECT_TRUE(host.take_events().empty());

  // Argument errors stop a call before its body: the handle stays empty.
  EXPECT_EQ(error("start_mic_capture_device"), "command start_mic_capture_device missing required key deviceId");
  EXPECT_EQ(error("start_mic_capture_device", {{"deviceId", 5}})
                .rfind("invalid args `deviceId` for command `start_mic_capture_device`: ", 0),
            0u);
  EXPECT_EQ(error("start_audio_capture"), "command start_audio_capture missing required key bundleId");
  deliver({0.5f});
  EXPECT_TRUE(host.take_events().empty());
  EXPECT_EQ(ok("is_capturing_audio"), base::Json(false));

  // Even the command that always fails points the events here again.
  error("start_audio_monitoring");
  deliver({0.5f});
  EXPECT_EQ(host.take_events().size(), 1u);
}

class SystemAudio : public AudioCommands {
 protected:
  void SetUp() override {
    AudioCommands::SetUp();
    fake->set_tap_format({SampleFormat::kFloat32, 1, true, 16000});
  }
  void play(const std::vector<float>& samples) {
    ASSERT_TRUE(fake->run_io_proc({os::CaptureBuffer{samples.data(), std::uint32_t(samples.size() * 4)}}));
  }
};

TEST_F(SystemAudio, StartsOnceDeliversBlocksAndIsReusedAfterwards) {
  std::string out = capture_stdout_of([&] { EXPECT_EQ(ok("start_all_audio_capture"), base::Json(nullptr)); });
  EXPECT_TRUE(std::regex_match(out, std::regex("\\[macos audio\\] System audio tap started in \\d+ ms\n"))) << out;
  auto spec = fake->last_capture_spec();
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->name, "TolvekAudioTap");
  EXPECT_EQ(spec->tap_uid, "fake-tap-uid");
  EXPECT_TRUE(std::regex_match(spec->uid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}")));

  std::vector<float> ramp(1500);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 2000.0f;
  play(ramp);
  auto events = host.wait_for_samples(kSystem, ramp.size());
  std::vector<std::int16_t> expected;
  for (float s : ramp) expected.push_back(static_cast<std::int16_t>(s * 32767.0f));
  EXPECT_EQ(test::samples_of(events, kSystem), expected);
  for (const auto& event : events) EXPECT_LE(event.samples.size(), 1024u);

  EXPECT_EQ(capture_stdout_of([&] {
              EXPECT_EQ(ok("start_audio_capture", {{"bundleId", "us.zoom.xos"}}), base::Json(nullptr));
            }),
            "[macos audio] Reusing system audio tap\n");
  EXPECT_EQ(fake->taps_created(), 1);
  EXPECT_EQ(ok("stop_audio_capture"), base::Json(nullptr));
  EXPECT_EQ(ok("is_capturing_audio"), base::Json(true));
}

TEST_F(SystemAudio, ACaptureLostWithItsServerIsMadeAnewByTheNextStart) {
  ok("start_all_audio_capture");
  fake->lose_capture_devices();
  EXPECT_TRUE(std::regex_match(capture_stdout_of([&] { ok("start_all_audio_capture"); }),
                               std::regex("\\[macos audio\\] System audio tap started in \\d+ ms\n")));
  EXPECT_EQ(fake->taps_created(), 2);
  EXPECT_EQ(fake->taps_alive(), 1);
  play(std::vector<float>(200, 0.5f));
  EXPECT_EQ(test::samples_of(host.wait_for_samples(kSystem, 200), kSystem), std::vector<std::int16_t>(200, 16383));
}

TEST_F(SystemAudio, StopBeforeAnyStartChangesNothing) {
  EXPECT_EQ(ok("stop_audio_capture"), base::Json(nullptr));
  EXPECT_EQ(ok("is_capturing_audio"), base::Json(false));
  EXPECT_EQ(fake->taps_created(), 0);
}

TEST_F(SystemAudio, EachFailedStepAnswersItsTextAndReleasesWhatWasMade) {
  struct Case {
    std::function<void()> arrange;
    std::string text;
  };
  std::vector<Case> cases = {
      {[&] { fake->fail(AudioStep::kCreateTap, "Connection refused (6)"); },
       "Tap creation failed: Connection refused (6)"},
      {[&] { fake->fail(AudioStep::kTapFormat, "No such entity (5)"); },
       "Failed to get tap format: No such entity (5)"},
      {[&] {
         fake->set_tap_format({SampleFormat::kFloat32, 0, true, 48000});
       },
       "Failed to build audio format"},
      {[&] {
         fake->set_tap_format({SampleFormat::kFloat32, 1, true, 0});
       },
       "Failed to build audio format"},
      {[&] { fake->fail(AudioStep::kCaptureDevice, "Invalid argument (3)"); },
       "Aggregate device failed: Invalid argument (3)"},
      {[&] { fake->fail(AudioStep::kIoProc, "Timeout (4)"); }, "IO proc creation failed: Timeout (4)"},
      {[&] { fake->fail(AudioStep::kDeviceStart, "Access denied (1)"); }, "Device start failed: Access denied (1)"},
  };
  for (const auto& c : cases) {
    reset();
    c.arrange();
    EXPECT_EQ(error("start_all_audio_capture"), c.text);
    EXPECT_EQ(ok("is_capturing_audio"), base::Json(false)) << c.text;
    EXPECT_EQ(fake->taps_alive(), 0) << c.text;
    EXPECT_EQ(fake->capture_devices_alive(), 0) << c.text;
    EXPECT_FALSE(host.capture().system_shared()) << c.text;
  }
  // Once the cause is gone, a start succeeds.
  fake->clear_failures();
  fake->set_tap_format({SampleFormat::kFloat32, 1, true, 16000});
  EXPECT_EQ(ok("start_all_audio_capture"), base::Json(nullptr));
  EXPECT_EQ(fake->taps_alive(), 1);
}

TEST_F(SystemAudio, ANewRecordingNeverStartsWithAudioFromBeforeIt) {
  ok("start_all_audio_capture");
  play(std::vector<float>(300, 0.25f));
  EXPECT_EQ(test::samples_of(host.wait_for_samples(kSystem, 300), kSystem).size(), 300u);

  ok("stop_audio_capture");
  play(std::vector<float>(300, -0.5f));  // while paused: dropped
  {
    // Audio the ring accepted just before the pause and the reader had not taken yet.
    auto shared = host.capture().system_shared();
    ASSERT_TRUE(shared);
    std::vector<float> late(500, -0.75f);
    shared->ring.push(late.data(), late.size());
  }
  ok("start_all_audio_capture");
  play(std::vector<float>(400, 0.5f));
  auto samples = test::samples_of(host.wait_for_samples(kSystem, 400), kSystem);
  EXPECT_EQ(samples, std::vector<std::int16_t>(400, 16383));
}

TEST_F(SystemAudio, ResamplesWithTheRateTheDeviceRunsAt) {
  fake->set_nominal_rate(48000);
  ok("start_all_audio_capture");
  std::vector<float> tone(48000);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * i / 48000.0f);
  for (std::size_t at = 0; at < tone.size(); at += 960)
    play(std::vector<float>(tone.begin() + at, tone.begin() + at + 960));
  auto samples = test::samples_of(host.wait_for_samples(kSystem, 15600), kSystem);
  EXPECT_GE(samples.size(), 15600u);
  EXPECT_LE(samples.size(), 16000u);
  EXPECT_NEAR(test::dominant_frequency(samples), 440.0, 1.0);
}

}  // namespace
