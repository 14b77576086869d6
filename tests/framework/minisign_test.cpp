#include "framework/plugins/updater/minisign.h"

#include <gtest/gtest.h>

namespace {

namespace ms = fw::minisign;

TEST(Minisign, SignedDataVerifiesAndAnyChangeIsRefused) {
  auto pair = ms::generate_key_pair();
  std::string data(100'000, 'p');
  auto signature = ms::parse_signature(ms::sign(pair.secret_key, data, "timestamp:1 file:tolvek"));
  ASSERT_TRUE(signature) << signature.error();
  EXPECT_TRUE(ms::verify_bytes(pair.public_key, *signature, data));

  std::string changed = data;
  changed[5000] ^= 1;
  auto refused = ms::verify_bytes(pair.public_key, *signature, changed);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the update's signature does not verify");

  auto other = ms::generate_key_pair();
  auto wrong_key = ms::verify_bytes(other.public_key, *signature, data);
  ASSERT_FALSE(wrong_key);
  EXPECT_EQ(wrong_key.error(), "the update was signed with another key");

  auto tampered_comment = *signature;
  tampered_comment.trusted_comment += "x";
  EXPECT_FALSE(ms::verify_bytes(pair.public_key, tampered_comment, data));
}

TEST(Minisign, KeysAndSignaturesParseInEachSpelling) {
  auto pair = ms::generate_key_pair();
  std::string file = ms::public_key_file(pair.public_key);
  std::string line = file.substr(file.find('\n') + 1);
  line.pop_back();
  for (const std::string& spelling : {file, line, ms::base64(file)}) {
    auto key = ms::parse_public_key(spelling);
    ASSERT_TRUE(key) << spelling;
    EXPECT_EQ(key->key, pair.public_key.key);
  }
  std::string sig = ms::sign(pair.secret_key, "x", "c");
  EXPECT_TRUE(ms::parse_signature(sig));
  EXPECT_TRUE(ms::parse_signature(ms::base64(sig)));
  for (const char* bad : {"", "RWQ", "untrusted comment: x\nnot base64!\n", "dW50cnVzdGVk"})
    EXPECT_FALSE(ms::parse_public_key(bad)) << bad;
  EXPECT_FALSE(ms::parse_signature("untrusted comment: x\nAAAA\ntrusted comment: y\nAAAA\n"));
}

}  // namespace
