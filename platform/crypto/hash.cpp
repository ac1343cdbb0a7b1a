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

constexpr std::size_t kAlgorithms = 3;

std::size_t IndexOf(Algorithm algorithm) { return static_cast<std::size_t>(algorithm); }

// Fetching an algorithm searches the library's providers, which costs more
// than the digest of a short text; each is fetched once for the process and
// kept, fetched algorithms being immutable and safe to share between
// threads. Null when the library lacks it.
const EVP_MD* Fetched(Algorithm algorithm) {
  static EVP_MD* const fetched[kAlgorithms] = {
      EVP_MD_fetch(nullptr, NameOf(Algorithm::kMd5), nullptr),
      EVP_MD_fetch(nullptr, NameOf(Algorithm::kSha1), nullptr),
      EVP_MD_fetch(nullptr, NameOf(Algorithm::kSha256), nullptr),
  };
  return fetched[IndexOf(algorithm)];
}

struct ContextFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// Each thread keeps one context per algorithm for the one-shot digests: a
// context started again with the algorithm it last had keeps its state
// allocated, so that a one-shot digest allocates nothing.
EVP_MD_CTX* ThreadContext(Algorithm algorithm) {
  thread_local ContextPtr contexts[kAlgorithms];
  ContextPtr& context = contexts[IndexOf(algorithm)];
  if (!context) context.reset(EVP_MD_CTX_new());
  return context.get();
}

// Digest of data into out (DigestSize(algorithm) bytes) on ctx; false when
// the library fails.
bool Digest(EVP_MD_CTX* ctx, Algorithm algorithm, std::span<const BYTE> data, BYTE* out) {
  const EVP_MD* md = Fetched(algorithm);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!md || !ctx || EVP_DigestInit_ex2(ctx, md, nullptr) != 1) return false;
  if (!data.empty() && EVP_DigestUpdate(ctx, data.data(), data.size()) != 1) return false;
  if (EVP_DigestFinal_ex(ctx, digest, &size) != 1 || size != DigestSize(algorithm)) return false;
  std::copy(digest, digest + size, out);
  return true;
}

template <std::size_t N>
std::optional<std::array<BYTE, N>> OneShot(Algorithm algorithm, std::span<const BYTE> data) {
  std::array<BYTE, N> out;
  if (DigestSize(algorithm) != N || !Digest(ThreadContext(algorithm), algorithm, data, out.data()))
    return std::nullopt;
  return out;
}

std::span<const BYTE> Bytes(std::string_view data) {
  return {reinterpret_cast<const BYTE*>(data.data()), data.size()};
}

}  // namespace

struct Hash::Context {
  ContextPtr ctx{EVP_MD_CTX_new()};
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
  failed_ = !Restart();
}

Hash::~Hash() = default;

bool Hash::Restart() {
  const EVP_MD* md = Fetched(algorithm_);
  return md && context_->ctx && EVP_DigestInit_ex2(context_->ctx.get(), md, nullptr) == 1;
}

bool Hash::Update(std::span<const BYTE> data) {
  if (failed_) return false;
  if (!data.empty() && EVP_DigestUpdate(context_->ctx.get(), data.data(), data.size()) != 1) failed_ = true;
  return !failed_;
}

bool Hash::Update(std::string_view data) { return Update(Bytes(data)); }

std::vector<BYTE> Hash::Final() {
  std::vector<BYTE> digest(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  bool ok = !failed_ && EVP_DigestFinal_ex(context_->ctx.get(), digest.data(), &size) == 1 &&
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
