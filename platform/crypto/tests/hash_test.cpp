/*
 * Checks the MD5, SHA-1 and SHA-256 functions against known digests, against the openssl command
 * and across threads. Digests are compared as lower-case hex text, the form both the table and
 * openssl use. The one-shot functions and the incremental Hash object get the same messages and
 * must agree, whatever the pieces and whatever was digested before.
 */
#include "platform/crypto/hash.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/crypto/tests/crypto_test_support.h"

namespace {

namespace test = kelo::crypto::test;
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

// One known answer: the message, and its digest in lower-case hex as Hex writes it.
struct Vector {
  Algorithm algorithm;
  std::string message;
  const char* digest;
};

// The published test messages of the three digests.
const std::string kMillionA(1000000, 'a');
// The 56-letter message leaves no room for the padding and length in its 64-byte block, so a
// second block is needed; the 80 digits cross a block boundary by themselves. The entries copy
// kMillionA, which must stay defined above them.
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
    // Only the first 20 characters go into the trace, which keeps the million letters out of a
    // failure message.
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
      // The pieces are 1, 4, 13, 40, 121, 364, 93 bytes and so on. The remainder plus 1 keeps each
      // step between 1 and 1000, so the loop cannot stall. The position moves by the old step
      // before the new one is worked out, and substr cuts the last piece short. For the empty
      // message Update is not called at all, and Final must still give the right digest.
      for (std::size_t at = 0, step = 1; at < v.message.size(); at += step, step = step * 3 % 1000 + 1)
        ASSERT_TRUE(hash.Update(std::string_view(v.message).substr(at, step)));
      std::vector<BYTE> digest = hash.Final();
      EXPECT_EQ(digest.size(), kelo::crypto::DigestSize(v.algorithm));
      EXPECT_EQ(Hex(digest), v.digest);
    }
  }
}

std::string OneShotHex(Algorithm algorithm, std::span<const BYTE> data) {
  switch (algorithm) {
    case Algorithm::kMd5: return Hex(kelo::crypto::Md5(data).value());
    case Algorithm::kSha1: return Hex(kelo::crypto::Sha1(data).value());
    case Algorithm::kSha256: return Hex(kelo::crypto::Sha256(data).value());
  }
  // The empty text for a value outside the three algorithms equals no digest, so a comparison with
  // it fails.
  return {};
}

// Bytes of every value, `size` of them, different for each size.
std::vector<BYTE> Pattern(std::size_t size) {
  std::vector<BYTE> bytes(size);
  // For 20 bytes the pattern starts 20, 151, 26: the size sets the first byte, and 131 is added
  // each time, modulo 256.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>(i * 131 + size);
  return bytes;
}

// Lengths around the block size (64) and its padding limit (55/56), each
// digest after others of every algorithm and length in the same thread:
// a digest must not depend on what was digested before it.
TEST(Hash, OneShotAndIncrementalAgreeWithOpenSsl) {
  const struct {
    Algorithm algorithm;
    const char* option;
  } kAlgorithms[] = {{Algorithm::kMd5, "-md5"}, {Algorithm::kSha1, "-sha1"}, {Algorithm::kSha256, "-sha256"}};
  // Padding takes at least 9 bytes, one marker byte and 8 for the length. So 55 bytes just fill
  // one block (55 + 9 = 64) and 56 need a second; 119 is the same limit one block later.
  const std::size_t kSizes[] = {0, 1, 20, 55, 56, 63, 64, 65, 119, 128, 1000};
  for (std::size_t size : kSizes) {
    const std::vector<BYTE> data = Pattern(size);
    for (const auto& a : kAlgorithms) {
      SCOPED_TRACE(std::string(a.option) + " of " + std::to_string(size) + " bytes");
      // The data reaches openssl through standard input. With -r the digest comes first on the
      // line, followed by a blank, so the text before the first blank is the expected value.
      test::CommandResult peer = test::RunCommand(std::string("openssl dgst -r ") + a.option, data);
      ASSERT_EQ(peer.status, 0) << peer.output;
      const std::string expected = peer.output.substr(0, peer.output.find(' '));
      EXPECT_EQ(OneShotHex(a.algorithm, data), expected);
      Hash hash(a.algorithm);
      ASSERT_TRUE(hash.Update(data));
      EXPECT_EQ(Hex(hash.Final()), expected);
    }
  }
}

// Threads digesting at once each get their own digests.
TEST(Hash, OneShotDigestsOfConcurrentThreads) {
  // Worked out before any thread starts, so the threads only read it.
  const std::string expected = Hex(kelo::crypto::Md5(Pattern(20)).value());
  std::vector<std::thread> threads;
  // Each thread counts in an element of its own, so no lock is needed; the counts are read only
  // after every thread has been joined.
  std::vector<int> wrong(4, 0);
  // The index is captured by value because the loop goes on changing it while the threads run. The
  // rest is captured by reference and outlives them, thanks to the joins below.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        if (Hex(kelo::crypto::Md5(Pattern(20)).value()) != expected) ++wrong[t];
        // Here only the length is checked: 64 hex digits for 32 bytes. The call mixes a second
        // algorithm and a size that differs per thread, 64 to 67 bytes, in between the MD5 digests
        // compared above.
        if (Hex(kelo::crypto::Sha256(Pattern(64 + t)).value()).size() != 64) ++wrong[t];
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
