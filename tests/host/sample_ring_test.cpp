#include "host/audio/sample_ring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

namespace {

using host::audio::SampleRing;

std::vector<float> counting(std::size_t from, std::size_t count) {
  std::vector<float> values(count);
  std::iota(values.begin(), values.end(), static_cast<float>(from));
  return values;
}

TEST(SampleRing, WritesWhatFitsAndDropsTheRest) {
  SampleRing ring(1024);
  auto first = counting(0, 924);
  ASSERT_EQ(ring.push(first.data(), first.size()), 924u);
  auto more = counting(924, 512);
  EXPECT_EQ(ring.push(more.data(), more.size()), 100u);  // room for 100: 412 dropped
  EXPECT_EQ(ring.push(more.data(), 1), 0u);

  std::vector<float> out(2000);
  ASSERT_EQ(ring.pop(out.data(), out.size()), 1024u);
  out.resize(1024);
  EXPECT_EQ(out, counting(0, 1024));
  EXPECT_EQ(ring.pop(out.data(), 1), 0u);
  EXPECT_EQ(ring.written(), 1024u);
  EXPECT_EQ(ring.taken(), 1024u);
}

TEST(SampleRing, WrapsAroundTheEndInOrder) {
  SampleRing ring(8);
  std::vector<float> out(8);
  for (std::size_t round = 0; round < 20; ++round) {
    auto in = counting(round * 5, 5);
    ASSERT_EQ(ring.push(in.data(), 5), 5u);
    ASSERT_EQ(ring.pop(out.data(), 3), 3u);
    ASSERT_EQ(ring.discard(1), 1u);
    ASSERT_EQ(ring.pop(out.data() + 3, 1), 1u);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 4),
              (std::vector<float>{float(round * 5), float(round * 5 + 1), float(round * 5 + 2), float(round * 5 + 4)}));
  }
}

TEST(SampleRing, HoldsTwoToTheEighteenSamples) { EXPECT_EQ(SampleRing(262144).capacity(), 262144u); }

// One producer and one consumer at full speed: the consumer gets exactly what
// each push accepted (the prefix that fitted), once and in order.
TEST(SampleRing, OneProducerAndOneConsumerUnderLoad) {
  SampleRing ring(4096);
  constexpr std::size_t kTotal = 4'000'000;  // exact in a float
  std::vector<float> expected;
  expected.reserve(kTotal);
  std::atomic<bool> done{false};
  std::thread producer([&] {
    std::mt19937 random(7);
    std::vector<float> chunk(1500);
    for (std::size_t next = 0; next < kTotal;) {
      std::size_t n = std::min<std::size_t>(1 + random() % chunk.size(), kTotal - next);
      std::iota(chunk.begin(), chunk.begin() + n, static_cast<float>(next));
      std::size_t written = ring.push(chunk.data(), n);
      expected.insert(expected.end(), chunk.begin(), chunk.begin() + written);
      next += n;  // what did not fit is gone, as in the capture thread
    }
    done.store(true);
  });
  std::vector<float> got;
  got.reserve(kTotal);
  std::vector<float> block(1024);
  std::mt19937 random(11);
  auto drain = [&] {
    std::size_t n = ring.pop(block.data(), 1 + random() % block.size());
    got.insert(got.end(), block.begin(), block.begin() + n);
    return n;
  };
  while (!done.load()) {
    drain();
    if (random() % 256 == 0) std::this_thread::yield();
  }
  producer.join();
  while (drain() > 0) {
  }
  EXPECT_EQ(ring.written(), expected.size());
  EXPECT_EQ(ring.taken(), got.size());
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

}  // namespace
