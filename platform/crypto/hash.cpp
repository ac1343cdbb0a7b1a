#include "platform/crypto/hash.h"

#include <openssl/evp.h>

#include <algorithm>

namespace kelo::crypto {
namespace {

const char* NameOf(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::kMd5: return "MD5";
    case Algorithm::kSha1: return "SHA1";
    case Algorithm::kSha256: return "SHA256";
  }
  return "";
}

template <std::size_t N>
std::optional<std::array<BYTE, N>> OneShot(Algorithm algorithm, std::span<const BYTE> data) {
  Hash hash(algorithm);
  if (!hash.Update(data)) return std::nullopt;
  std::vector<BYTE> digest = hash.Final();
  if (digest.size() != N) return std::nullopt;
  std::array<BYTE, N> out;
  std::copy(digest.begin(), digest.end(), out.begin());
  return out;
}

std::span<const BYTE> Bytes(std::string_view data) {
  return {reinterpret_cast<const BYTE*>(data.data()), data.size()};
}

}  // namespace

struct Hash::Context {
  EVP_MD* md = nullptr;
  EVP_MD_CTX* ctx = nullptr;
  ~Context() {
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md);
  }
};

std::size_t DigestSize(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::kMd5: return 16;
    case Algorithm::kSha1: return 20;
    case Algorithm::kSha256: return 32;
  }
  return 0;
}

Hash::Hash(Algorithm algorithm) : algorithm_(algorithm), context_(std::make_unique<Context>()) {
  context_->md = EVP_MD_fetch(nullptr, NameOf(algorithm), nullptr);
  context_->ctx = EVP_MD_CTX_new();
  failed_ = !Restart();
}

Hash::~Hash() = default;

bool Hash::Restart() {
  return context_->md && context_->ctx && EVP_DigestInit_ex2(context_->ctx, context_->md, nullptr) == 1;
}

bool Hash::Update(std::span<const BYTE> data) {
  if (failed_) return false;
  if (!data.empty() && EVP_DigestUpdate(context_->ctx, data.data(), data.size()) != 1) failed_ = true;
  return !failed_;
}

bool Hash::Update(std::string_view data) { return Update(Bytes(data)); }

std::vector<BYTE> Hash::Final() {
  std::vector<BYTE> digest(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  bool ok = !failed_ && EVP_DigestFinal_ex(context_->ctx, digest.data(), &size) == 1 &&
            size == DigestSize(algorithm_);
  failed_ = !Restart();
  if (!ok) return {};
  digest.resize(size);
  return digest;
}

std::optional<std::array<BYTE, 16>> Md5(std::span<const BYTE> data) { return OneShot<16>(Algorithm::kMd5, data); }
std::optional<std::array<BYTE, 16>> Md5(std::string_view data) { return Md5(Bytes(data)); }
std::optional<std::array<BYTE, 20>> Sha1(std::span<const BYTE> data) { return OneShot<20>(Algorithm::kSha1, data); }
std::optional<std::array<BYTE, 20>> Sha1(std::string_view data) { return Sha1(Bytes(data)); }
std::optional<std::array<BYTE, 32>> Sha256(std::span<const BYTE> data) {
  return OneShot<32>(Algorithm::kSha256, data);
}
std::optional<std::array<BYTE, 32>> Sha256(std::string_view data) { return Sha256(Bytes(data)); }

}  // namespace kelo::crypto
