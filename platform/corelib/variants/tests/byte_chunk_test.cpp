/*
 * Exercises ByteChunk as a movable block of bytes with an optional stamp, and SafeArrayBytes as a
 * view of a byte array inside a VARIANT. The tests follow data from a copied text through moves
 * and resizing into a variant and back out through the view, checking addresses as well as
 * contents where copying or sharing matters.
 */
#include "platform/corelib/variants/byte_chunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace {

using kelo::corelib::ByteChunk;
using kelo::corelib::SafeArrayBytes;

std::string Text(std::span<const BYTE> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::span<const BYTE> Span(const std::string& text) {
  return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

TEST(ByteChunk, MovesWithItsStampAndLeavesTheSourceEmpty) {
  ByteChunk chunk = ByteChunk::CopyOf(Span("CYCLE 42"));
  chunk.SetStamp(12345);
  // The address is noted before the move, so that the same block can be recognised in each later
  // owner.
  const BYTE* bytes = chunk.Data();
  ByteChunk moved(std::move(chunk));
  EXPECT_EQ(moved.Data(), bytes);  // the block itself, not a copy
  EXPECT_EQ(Text(moved.Bytes()), "CYCLE 42");
  EXPECT_EQ(moved.Stamp(), 12345u);
  // The source is read after the move on purpose: it must have lost its bytes, its size and its
  // stamp.
  EXPECT_TRUE(chunk.IsEmpty());
  EXPECT_EQ(chunk.Data(), nullptr);
  EXPECT_FALSE(chunk.Stamp().has_value());

  ByteChunk assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.Data(), bytes);
  EXPECT_EQ(moved.Capacity(), 0u);
  EXPECT_TRUE(ByteChunk::CopyOf({}).IsEmpty());
}

TEST(ByteChunk, AShortReadGivesBackTheRoomItLeavesUnused) {
  ByteChunk full(4096);
  ASSERT_EQ(full.Capacity(), 4096u);
  std::memset(full.Data(), 'a', 4096);
  // 3000 of 4096 bytes in use keeps the whole block, while 4 of 4096 below shrinks it to 4.
  full.Resize(3000);
  EXPECT_EQ(full.Size(), 3000u);
  EXPECT_EQ(full.Capacity(), 4096u);

  ByteChunk small(4096);
  std::memcpy(small.Data(), "OK\r\n", 4);
  small.Resize(4);
  EXPECT_EQ(small.Capacity(), 4u);
  EXPECT_EQ(Text(small.Bytes()), "OK\r\n");

  ByteChunk none(4096);
  none.Resize(0);
  EXPECT_EQ(none.Data(), nullptr);
  EXPECT_EQ(none.Capacity(), 0u);

  ByteChunk over(16);
  // Resize does not grow: asking for 100 in a block of 16 gives 16.
  over.Resize(100);
  EXPECT_EQ(over.Size(), 16u);
}

TEST(ByteChunk, CrossesToAVariantOnceAndIsReadBackInPlace) {
  ByteChunk chunk = ByteChunk::CopyOf(Span("END\r\n"));
  CComVariant data(7);
  ASSERT_TRUE(chunk.ToVariant(&data));
  EXPECT_EQ(data.vt, VT_ARRAY | VT_UI1);
  EXPECT_EQ(data.parray->rgsabound[0].lLbound, 0);
  {
    // The view needs its own scope, because it locks the array and Clear cannot destroy a locked
    // one.
    SafeArrayBytes view(data);
    ASSERT_TRUE(view.IsReadable());
    EXPECT_EQ(Text(view.Bytes()), "END\r\n");
    // Different addresses show that the variant has its own copy of the bytes.
    EXPECT_NE(view.Bytes().data(), chunk.Data());
  }
  // The view unlocked the array again: it can be destroyed.
  EXPECT_EQ(data.Clear(), S_OK);

  // An empty chunk refuses the conversion and must leave the target's earlier VT_I4 alone.
  CComVariant untouched(7);
  EXPECT_FALSE(ByteChunk().ToVariant(&untouched));
  EXPECT_EQ(untouched.vt, VT_I4);

  // Deliberately uninitialised: the first call has to fill it without relying on its contents.
  VARIANT time;
  chunk.StampToVariant(&time);
  EXPECT_EQ(time.vt, VT_EMPTY);
  chunk.SetStamp(0x1122334455667788ull);
  chunk.StampToVariant(&time);
  EXPECT_EQ(time.vt, VT_DECIMAL);
  // All 64 bits of the stamp fit into Lo64, so the high part, scale and sign stay 0.
  EXPECT_EQ(time.decVal.Lo64, 0x1122334455667788ull);
  EXPECT_EQ(time.decVal.Hi32, 0u);
  EXPECT_EQ(time.decVal.scale, 0);
  EXPECT_EQ(time.decVal.sign, 0);
}

TEST(SafeArrayBytes, OnlyByteArraysAreRead) {
  EXPECT_FALSE(SafeArrayBytes(CComVariant("text")).IsByteArray());
  EXPECT_FALSE(SafeArrayBytes(CComVariant(3)).IsByteArray());
  VARIANT null_array;
  VariantInit(&null_array);
  // The type bits alone do not make a byte array; the pointer must be there too.
  null_array.vt = VT_ARRAY | VT_UI1;
  null_array.parray = nullptr;
  EXPECT_FALSE(SafeArrayBytes(null_array).IsByteArray());

  CComVariant empty;
  empty.vt = VT_ARRAY | VT_UI1;
  // A vector without elements is still a readable byte array, unlike the null pointer above.
  empty.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
  SafeArrayBytes view(empty);
  EXPECT_TRUE(view.IsByteArray());
  EXPECT_TRUE(view.IsReadable());
  EXPECT_TRUE(view.Bytes().empty());
}

}  // namespace
