#include "platform/crypto/hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kelo::crypto::Algorithm;
using kelo::crypto::Hash;

std::string Hex(std::span<const BYTE> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (BYTE b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

struct Vector {
  Algorithm algorithm;
  std::string message;
  const char* digest;
};

// The published test messages of the three digests.
const std::string kMillionA(1000000, 'a');
const Vector kVectors[] = {
    {Algorithm::kMd5, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {Algorithm::kMd5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {Algorithm::kMd5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {Algorithm::kMd5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {Algorithm::kSha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {Algorithm::kSha1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {Algorithm::kSha1, kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {Algorithm::kSha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {Algorithm::kSha256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {Algorithm::kSha256, kMillionA, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Hash, KnownDigestsOneShotAndInPieces) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.message.substr(0, 20));
    std::string oneShot;
    switch (v.algorithm) {
      case Algorithm::kMd5: oneShot = Hex(kelo::crypto::Md5(v.message).value()); break;
      case Algorithm::kSha1: oneShot = Hex(kelo::crypto::Sha1(v.message).value()); break;
      case Algorithm::kSha256: oneShot = Hex(kelo::crypto::Sha256(v.message).value()); break;
    }
    EXPECT_EQ(oneShot, v.digest);

    // In uneven pieces, twice over the same object: Final starts afresh.
    Hash hash(v.algorithm);
    for (int round = 0; round < 2; ++round) {
      for (std::size_t at = 0, step = 1; at < v.message.size(); at += step, step = step * 3 % 1000 + 1)
        ASSERT_TRUE(hash.Update(std::string_view(v.message).substr(at, step)));
      std::vector<BYTE> digest = hash.Final();
      EXPECT_EQ(digest.size(), kelo::crypto::DigestSize(v.algorithm));
      EXPECT_EQ(Hex(digest), v.digest);
    }
  }
}

}  // namespace
