// Sealed blocks: their packet layout, the round trip, damage, and the
// cipher against openssl's AES-128 on the installation's key.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/crypto/certificate/kelo_seal_decrypt.h"
#include "platform/crypto/certificate/kelo_seal_encrypt.h"
#include "platform/crypto/tests/crypto_test_support.h"
#include "platform/sys/clock.h"

namespace kelo::crypto {
namespace {

using test::Quote;
using test::RunCommand;

std::vector<BYTE> Document(std::size_t size) {
  std::vector<BYTE> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
  return bytes;
}

std::vector<BYTE> Seal(std::span<const BYTE> data) {
  CKeloSealEncrypt seal;
  EXPECT_EQ(seal.Encrypt(data), kSealSuccess);
  return seal.GetOutput() ? *seal.GetOutput() : std::vector<BYTE>();
}

int Unseal(std::span<const BYTE> block, std::vector<BYTE>* plain) {
  CKeloSealDecrypt seal;
  const int code = seal.Decrypt(block);
  *plain = seal.GetOutput() ? *seal.GetOutput() : std::vector<BYTE>();
  return code;
}

// Packet sizes of a block, read from the headers.
std::vector<std::size_t> PacketSizes(std::span<const BYTE> block) {
  std::vector<std::size_t> sizes;
  while (block.size() >= kSealHeaderSize) {
    const std::size_t size = kSealHeaderSize + (block[1] + 1 + 15) / 16 * 16;
    sizes.push_back(size);
    block = block.subspan(std::min(size, block.size()));
  }
  return sizes;
}

TEST(KeloSeal, PacketsAsTheFormatLaysThemOut) {
  const struct {
    std::size_t size;
    std::vector<std::size_t> packets;
  } kCases[] = {
      {1, {22}},
      {238, {246}},
      {239, {246, 22}},
      {240, {246, 22}},
      {478, {246, 246}},
      {1000, {246, 246, 246, 246, 54}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    const std::vector<BYTE> data = Document(c.size);
    const std::vector<BYTE> block = Seal(data);
    EXPECT_EQ(PacketSizes(block), c.packets);
    std::vector<BYTE> plain;
    EXPECT_EQ(Unseal(block, &plain), kSealSuccess);
    EXPECT_EQ(plain, data);
  }
  // One byte: its length byte counts the salt too; sequence number 1.
  const std::vector<BYTE> one = Seal(Document(1));
  EXPECT_EQ(one[1], 2);
  EXPECT_EQ(one[2], 1);
  EXPECT_EQ(one[3], 0);
  EXPECT_EQ(one[4], 0);
}

TEST(KeloSeal, TheSaltMakesEverySealedBlockDifferent) {
  const std::vector<BYTE> data = Document(700);
  kelo::sys::ManualClock clock(1000, 0);
  kelo::sys::ScopedClockOverride use(clock);
  const std::vector<BYTE> first = Seal(data);
  EXPECT_EQ(Seal(data), first);  // same tick count, same salt
  clock.Advance(1);
  const std::vector<BYTE> second = Seal(data);
  ASSERT_EQ(second.size(), first.size());
  // The difference reaches the last enciphered block through the chaining.
  EXPECT_FALSE(std::equal(first.end() - 16, first.end(), second.end() - 16));
}

TEST(KeloSeal, DamageIsDetected) {
  const std::vector<BYTE> document = Document(500);
  const std::vector<BYTE> block = Seal(document);
  std::vector<BYTE> plain;

  EXPECT_EQ(Unseal(std::span<const BYTE>(block).first(block.size() - 1), &plain), kSealTruncated);
  EXPECT_EQ(Unseal(std::span<const BYTE>(block).first(3), &plain), kSealTruncated);

  std::vector<BYTE> reserved = block;
  reserved[246 + 4] = 1;  // the second packet's reserved byte
  EXPECT_EQ(Unseal(reserved, &plain), kSealReservedNotZero);
  EXPECT_EQ(plain, std::vector<BYTE>(document.begin(), document.begin() + 238));

  int caught = 0;
  for (std::size_t at = kSealHeaderSize; at < block.size(); at += 37) {
    std::vector<BYTE> changed = block;
    changed[at] ^= 0x5A;
    const int code = Unseal(changed, &plain);
    EXPECT_NE(code, kSealSuccess) << at;
    caught += code == kSealXorMismatch || code == kSealSumMismatch;
  }
  EXPECT_GT(caught, 0);

  std::vector<BYTE> too_long = block;
  too_long[1] = 250;  // a payload longer than any packet holds
  EXPECT_EQ(Unseal(too_long, &plain), kSealTruncated);

  CKeloSealDecrypt seal;
  EXPECT_EQ(seal.Decrypt({}), kSealNoInput);
  EXPECT_FALSE(seal.GetOutput());
  CKeloSealEncrypt sealing;
  EXPECT_EQ(sealing.Encrypt({}), kSealNoInput);
  EXPECT_FALSE(sealing.GetOutput());
}

TEST(KeloSeal, CheckPacketLooksAtTheFirstPacketOnly) {
  const std::vector<BYTE> block = Seal(Document(600));
  EXPECT_TRUE(CKeloSeal().CheckPacket(block));
  EXPECT_TRUE(CKeloSeal().CheckPacket(std::span<const BYTE>(block).first(246)));
  std::vector<BYTE> changed = block;
  changed[10] ^= 1;
  EXPECT_FALSE(CKeloSeal().CheckPacket(changed));
  EXPECT_FALSE(CKeloSeal().CheckPacket(std::span<const BYTE>(block).first(100)));
}

// After packet 65535 comes packet 0, and the packet numbered 1 after it
// carries data in its first two bytes.
TEST(KeloSeal, SequenceNumbersWrapAround) {
  const std::size_t size = 238 + 240 * 65536 + 100;
  const std::vector<BYTE> data = Document(size);
  const std::vector<BYTE> block = Seal(data);
  const std::size_t wrap = 246 * 65535;  // the packet after 65535
  ASSERT_GT(block.size(), wrap + 246 + 6);
  EXPECT_EQ(block[wrap + 2], 0);
  EXPECT_EQ(block[wrap + 3], 0);
  EXPECT_EQ(block[wrap + 246 + 2], 1);
  std::vector<BYTE> plain;
  ASSERT_EQ(Unseal(block, &plain), kSealSuccess);
  EXPECT_TRUE(plain == data);
}

// The system's chaining around AES-128: C(i) = AES(P(i)) XOR C(i-1).
// Undoing the XOR leaves what openssl's AES-128 makes of the plain blocks
// under the installation's key.
TEST(KeloSeal, BlocksAreAes128OfThePlainPayload) {
  const std::vector<BYTE> data = Document(100);
  kelo::sys::ManualClock clock(0x1234, 0);
  kelo::sys::ScopedClockOverride use(clock);
  const std::vector<BYTE> block = Seal(data);
  ASSERT_EQ(block.size(), kSealHeaderSize + 112);

  std::vector<BYTE> plain = {0x34, 0x12};  // the salt, low byte first
  plain.insert(plain.end(), data.begin(), data.end());
  plain.resize(112, 0);
  test::TempFolder folder;
  test::WriteBytes(folder.File("plain"), plain);
  const std::optional<SealKeyPair> pair = InstallationSealKey(false);
  ASSERT_TRUE(pair);
  test::CommandResult aes = RunCommand("openssl enc -aes-128-ecb -nopad -K " + test::Hex(pair->key) + " -in " +
                                       Quote(folder.File("plain")) + " -out " + Quote(folder.File("aes")));
  ASSERT_EQ(aes.status, 0) << aes.output;
  const std::vector<BYTE> expected = test::ReadBytes(folder.File("aes"));
  std::vector<BYTE> chaining(pair->chaining.begin(), pair->chaining.end());
  for (std::size_t at = 0; at < 112; at += 16) {
    for (std::size_t i = 0; i < 16; ++i)
      EXPECT_EQ(block[kSealHeaderSize + at + i] ^ chaining[i], expected[at + i]) << at + i;
    chaining.assign(block.begin() + kSealHeaderSize + at, block.begin() + kSealHeaderSize + at + 16);
  }
}

}  // namespace
}  // namespace kelo::crypto
