#include "framework/plugins/updater/minisign.h"

#include <sodium.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace fw::minisign {
namespace {

void sodium_ready() {
  static const int ready = sodium_init();
  (void)ready;
}

std::optional<std::string> decode_base64(std::string_view text) {
  sodium_ready();
  std::string trimmed(text);
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == ' '))
    trimmed.pop_back();
  std::vector<unsigned char> out(trimmed.size());
  std::size_t length = 0;
  if (sodium_base642bin(out.data(), out.size(), trimmed.data(), trimmed.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  return std::string(reinterpret_cast<char*>(out.data()), length);
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The file text, whichever spelling was given: base64 of the text decodes
// to something that starts with "untrusted comment:".
std::string file_text(std::string_view text) {
  if (text.find("untrusted comment:") != std::string_view::npos) return std::string(text);
  if (auto decoded = decode_base64(text); decoded && decoded->rfind("untrusted comment:", 0) == 0) return *decoded;
  return std::string(text);
}

}  // namespace

base::Result<PublicKey> parse_public_key(std::string_view text) {
  auto lines = lines_of(file_text(text));
  std::string line;
  for (const auto& candidate : lines)
    if (candidate.rfind("untrusted comment:", 0) != 0) line = candidate;
  auto raw = decode_base64(line);
  if (!raw || raw->size() != 42 || raw->substr(0, 2) != "Ed") return base::Error{"invalid update public key"};
  PublicKey key;
  std::memcpy(key.key_id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

base::Result<Signature> parse_signature(std::string_view text) {
  auto lines = lines_of(file_text(text));
  if (lines.size() < 4 || lines[0].rfind("untrusted comment:", 0) != 0 || lines[2].rfind("trusted comment: ", 0) != 0)
    return base::Error{"invalid update signature"};
  auto raw = decode_base64(lines[1]);
  auto global = decode_base64(lines[3]);
  if (!raw || raw->size() != 74 || !global || global->size() != 64) return base::Error{"invalid update signature"};
  Signature signature;
  std::string algorithm = raw->substr(0, 2);
  if (algorithm == "ED")
    signature.prehashed = true;
  else if (algorithm == "Ed")
    signature.prehashed = false;
  else
    return base::Error{"invalid update signature"};
  std::memcpy(signature.key_id.data(), raw->data() + 2, 8);
  std::memcpy(signature.signature.data(), raw->data() + 10, 64);
  signature.trusted_comment = lines[2].substr(std::strlen("trusted comment: "));
  std::memcpy(signature.global_signature.data(), global->data(), 64);
  return signature;
}

base::Result<void> verify_trusted_comment(const PublicKey& key, const Signature& signature) {
  sodium_ready();
  if (signature.key_id != key.key_id) return base::Error{"the update was signed with another key"};
  std::string global(reinterpret_cast<const char*>(signature.signature.data()), 64);
  global += signature.trusted_comment;
  if (crypto_sign_verify_detached(signature.global_signature.data(),
                                  reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                                  key.key.data()) != 0)
    return base::Error{"the update's signature comment does not verify"};
  return {};
}

namespace {
base::Result<void> verify_digest(const PublicKey& key, const Signature& signature, const unsigned char* message,
                                 std::size_t length) {
  if (signature.key_id != key.key_id) return base::Error{"the update was signed with another key"};
  if (crypto_sign_verify_detached(signature.signature.data(), message, length, key.key.data()) != 0)
    return base::Error{"the update's signature does not verify"};
  return verify_trusted_comment(key, signature);
}
}  // namespace

base::Result<void> verify_bytes(const PublicKey& key, const Signature& signature, std::string_view data) {
  sodium_ready();
  if (!signature.prehashed)
    return verify_digest(key, signature, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  unsigned char digest[crypto_generichash_BYTES_MAX];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                     0);
  return verify_digest(key, signature, digest, sizeof digest);
}

base::Result<void> verify_file(const PublicKey& key, const Signature& signature, const std::string& path) {
  sodium_ready();
  std::ifstream in(path, std::ios::binary);
  if (!in) return base::Error{"cannot read " + path};
  if (!signature.prehashed) {
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return verify_bytes(key, signature, data);
  }
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    crypto_generichash_update(&state, reinterpret_cast<unsigned char*>(buffer.data()),
                              static_cast<std::size_t>(in.gcount()));
  }
  unsigned char digest[crypto_generichash_BYTES_MAX];
  crypto_generichash_final(&state, digest, sizeof digest);
  return verify_digest(key, signature, digest, sizeof digest);
}

std::string base64(std::string_view bytes) {
  sodium_ready();
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

KeyPair generate_key_pair() {
  sodium_ready();
  KeyPair pair;
  crypto_sign_keypair(pair.public_key.key.data(), pair.secret_key.key.data());
  randombytes_buf(pair.public_key.key_id.data(), 8);
  pair.secret_key.key_id = pair.public_key.key_id;
  return pair;
}

std::string public_key_file(const PublicKey& key) {
  std::string raw = "Ed";
  raw.append(reinterpret_cast<const char*>(key.key_id.data()), 8);
  raw.append(reinterpret_cast<const char*>(key.key.data()), 32);
  return "untrusted comment: minisign public key\n" + base64(raw) + "\n";
}

std::string sign(const SecretKey& key, std::string_view data, const std::string& trusted_comment) {
  sodium_ready();
  unsigned char digest[crypto_generichash_BYTES_MAX];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                     0);
  unsigned char signature[64];
  crypto_sign_detached(signature, nullptr, digest, sizeof digest, key.key.data());
  std::string raw = "ED";
  raw.append(reinterpret_cast<const char*>(key.key_id.data()), 8);
  raw.append(reinterpret_cast<const char*>(signature), 64);
  std::string global_message(reinterpret_cast<const char*>(signature), 64);
  global_message += trusted_comment;
  unsigned char global[64];
  crypto_sign_detached(global, nullptr, reinterpret_cast<const unsigned char*>(global_message.data()),
                       global_message.size(), key.key.data());
  return "untrusted comment: signature from tolvek secret key\n" + base64(raw) +
         "\ntrusted comment: " + trusted_comment + "\n" +
         base64(std::string_view(reinterpret_cast<const char*>(global), 64)) + "\n";
}

}  // namespace fw::minisign
