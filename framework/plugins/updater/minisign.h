// Minisign signatures (Ed25519), as update packages carry them. Keys and
// signatures are accepted in three spellings: the bare base64 line, the
// text of a .pub/.minisig file, or base64 of that text (the configuration's form).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace fw::minisign {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = true;  // "ED": BLAKE2b-512 of the file is signed; "Ed": the file itself
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

base::Result<PublicKey> parse_public_key(std::string_view text);
base::Result<Signature> parse_signature(std::string_view text);

// Checks the file's signature and the signature of its trusted comment.
base::Result<void> verify_file(const PublicKey& key, const Signature& signature, const std::string& path);
base::Result<void> verify_bytes(const PublicKey& key, const Signature& signature, std::string_view data);
// Checks only the signature of the trusted comment, so that what it says can
// be relied on before the file is at hand.
base::Result<void> verify_trusted_comment(const PublicKey& key, const Signature& signature);

// Signing, for tools and tests that publish updates.
struct SecretKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> key{};
};
struct KeyPair {
  PublicKey public_key;
  SecretKey secret_key;
};
KeyPair generate_key_pair();
std::string public_key_file(const PublicKey& key);  // "untrusted comment: …\n<line>\n"
// The .minisig text of data, prehashed.
std::string sign(const SecretKey& key, std::string_view data, const std::string& trusted_comment);
std::string base64(std::string_view bytes);

}  // namespace fw::minisign
