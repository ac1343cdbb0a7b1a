/*
 * Tests how variants are saved to a stream and loaded again, using an in-memory stream whose bytes
 * can be inspected or preset. The tests write a value, set the position back to 0 and read into
 * another variant, or load damaged bytes and expect a failure. Reading and writing share one
 * position, so the rewind between them is required.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/testing/stream_stub.h"

namespace {

// A stream over a byte string; the test owns it, so counting is not needed.
class BytesStream : public kelo::stg::testing::CStreamStub {
 public:
  std::string bytes;
  std::size_t position = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* pv, ULONG cb, ULONG* read) override {
    // Near the end fewer bytes are delivered, still with S_OK, so a reader notices a short stream
    // only through the returned count. The position must not exceed the size, or the subtraction
    // would wrap.
    ULONG n = static_cast<ULONG>(std::min<std::size_t>(cb, bytes.size() - position));
    std::memcpy(pv, bytes.data() + position, n);
    position += n;
    if (read) *read = n;
    return S_OK;
  }
  HRESULT Write(const void* pv, ULONG cb, ULONG* written) override {
    // Existing bytes are overwritten, and whatever runs past the end is appended, because replace
    // limits the replaced part to what is there.
    bytes.replace(position, cb, static_cast<const char*>(pv), cb);
    position += cb;
    if (written) *written = cb;
    return S_OK;
  }
};

TEST(CComVariantStreamTest, WritesTheStoredForm) {
  // The byte strings carry explicit lengths because they contain zeros. Text literals are split
  // before the letter a, which would otherwise be read as another digit of the hex escape. The
  // text "ab" has a stored length of 6: two characters and a terminator at two bytes each.
  struct {
    CComVariant value;
    std::string bytes;
  } cases[] = {
      {CComVariant(BYTE(0xAB)), std::string("\x11\x00\xAB", 3)},
      {CComVariant(true), std::string("\x0B\x00\xFF\xFF", 4)},
      {CComVariant(0x01020304), std::string("\x03\x00\x04\x03\x02\x01", 6)},
      {CComVariant(1.0), std::string("\x05\x00\x00\x00\x00\x00\x00\x00\xF0\x3F", 10)},
      {CComVariant(u"ab"), std::string("\x08\x00\x06\x00\x00\x00" "a\0b\0\0\0", 12)},
      {CComVariant(static_cast<LPCOLESTR>(nullptr)), std::string("\x08\x00\x00\x00\x00\x00", 6)},
      {CComVariant(static_cast<IUnknown*>(nullptr)), std::string("\x0D\x00", 2) + std::string(16, '\0')},
  };
  for (const auto& c : cases) {
    BytesStream stream;
    ASSERT_EQ(c.value.WriteToStream(&stream), S_OK) << c.value.vt;
    EXPECT_EQ(stream.bytes, c.bytes) << c.value.vt;
    stream.position = 0;
    // Starts with another value, so reading has to replace both type and content.
    CComVariant back(5);
    ASSERT_EQ(back.ReadFromStream(&stream), S_OK) << c.value.vt;
    EXPECT_TRUE(back == c.value) << c.value.vt;
    // Reading must consume exactly what was written, or a following value would start at the wrong
    // byte.
    EXPECT_EQ(stream.position, c.bytes.size());
  }
}

TEST(CComVariantStreamTest, OtherTypesTravelAsTextAndComeBack) {
  BytesStream stream;
  // The first value does not fit in 32 bits, and the second is one above the largest signed 64-bit
  // number, so a detour through a narrower or signed type would show.
  CComVariant big(LONGLONG(-1234567890123LL)), unsigned_big(ULONGLONG(1) << 63);
  ASSERT_EQ(big.WriteToStream(&stream), S_OK);
  // Both values share the stream, so the first read must stop exactly where the second begins.
  ASSERT_EQ(unsigned_big.WriteToStream(&stream), S_OK);
  EXPECT_EQ(stream.bytes.substr(0, 2), std::string("\x14\x00", 2));
  stream.position = 0;
  CComVariant a, b;
  ASSERT_EQ(a.ReadFromStream(&stream), S_OK);
  ASSERT_EQ(b.ReadFromStream(&stream), S_OK);
  EXPECT_EQ(a.vt, VT_I8);
  EXPECT_EQ(a.llVal, -1234567890123LL);
  EXPECT_EQ(b.vt, VT_UI8);
  EXPECT_EQ(b.ullVal, ULONGLONG(1) << 63);
}

TEST(CComVariantStreamTest, RejectsWhatItCannotCarry) {
  BytesStream stream;
  EXPECT_EQ(CComVariant(1).WriteToStream(nullptr), E_INVALIDARG);
  CComVariant v;
  EXPECT_EQ(v.ReadFromStream(nullptr), E_INVALIDARG);
  VARIANT array_value;
  VariantInit(&array_value);
  array_value.vt = VT_ARRAY | VT_I4;  // no array: only the type is looked at
  EXPECT_EQ(static_cast<CComVariant*>(&array_value)->WriteToStream(&stream), E_FAIL);
  array_value.vt = VT_EMPTY;
  // The array type has to be refused before even the type word is written.
  EXPECT_TRUE(stream.bytes.empty());

  // The entries fail at different stages: the type word, the value, the text length or the type
  // itself. An odd length of 3 cannot hold whole two-byte characters.
  struct {
    const char* name;
    std::string bytes;
  } damaged[] = {
      {"empty stream", ""},
      {"half a type word", std::string("\x03", 1)},
      {"short value", std::string("\x03\x00\x01\x02", 4)},
      {"text longer than the stream", std::string("\x08\x00\x00\x00\x00\x40" "a\0", 8)},
      {"odd text length", std::string("\x08\x00\x03\x00\x00\x00" "a\0\0", 9)},
      {"array type", std::string("\x0C\x20\x00\x00\x00\x00", 6)},
  };
  for (const auto& d : damaged) {
    BytesStream in;
    in.bytes = d.bytes;
    // Holds a number first, so the VT_EMPTY check shows that a failed read also drops the old
    // value.
    CComVariant value(7);
    EXPECT_TRUE(FAILED(value.ReadFromStream(&in))) << d.name;
    EXPECT_EQ(value.vt, VT_EMPTY) << d.name;
  }
}

}  // namespace
