#include "platform/corelib/storage_client/kelo_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/com_stream.h"
#include "platform/corelib/storage_client/stat_stg.h"
#include "platform/corelib/storage_client/tests/storage_fixture.h"
#include "platform/oleaut/bstr.h"

namespace kelo::corelib::test {
namespace {

class KeloStreamTest : public StorageTest {
 protected:
  CKeloStream NewStream(const char* name) {
    CKeloStream stream = root_.CreateStream(name);
    EXPECT_TRUE(stream.IsValid());
    return stream;
  }
};

TEST_P(KeloStreamTest, WritesAndReadsBytesNumbersAndTexts) {
  CKeloStream stream = NewStream("Data");
  EXPECT_FALSE(stream.Write("x", 0));
  EXPECT_FALSE(stream.Write(nullptr, 4));
  ASSERT_TRUE(stream.WriteLong(0x01020304));
  ASSERT_TRUE(stream.Write("\xAA\xBB", 2));
  EXPECT_EQ(stream.GetSize(), 6u);

  ULONG number = 0;
  ASSERT_TRUE(stream.ReadULong(number, 0u));
  EXPECT_EQ(number, 0x01020304u);
  EXPECT_FALSE(stream.ReadULong(number, 4u)) << "only 2 bytes are left";

  BYTE buffer[10];
  std::memset(buffer, 0x55, sizeof buffer);
  ULONG read = 99;
  ASSERT_TRUE(stream.Read(buffer, 10, 2u, &read));
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), std::string("\x02\x01\xAA\xBB\x55"))
      << "the rest of the buffer keeps its content";
  EXPECT_FALSE(stream.Read(buffer, 10, std::nullopt, &read)) << "at the end";
  EXPECT_EQ(read, 0u);

  CKeloStream text = NewStream("Text");
  ASSERT_TRUE(text.WriteString("abc"));
  CString back;
  ASSERT_TRUE(text.ReadString(back, 0u));
  EXPECT_EQ(back, "abc");
  EXPECT_EQ(text.GetName(), "Text");
  EXPECT_EQ(text.GetParent().GetInterface(), root_.GetInterface());
}

TEST_P(KeloStreamTest, ReadStringStopsAtItsBufferLength) {
  for (int length : {CKeloStream::kReadStringLength, 5000}) {
    CKeloStream stream = NewStream(("Long" + std::to_string(length)).c_str());
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(stream.WriteString(text.c_str()));
    CString back;
    ASSERT_TRUE(stream.ReadString(back, 0u));
    EXPECT_EQ(back.GetLength(), CKeloStream::kReadStringLength);
    EXPECT_EQ(back.str(), text.substr(0, CKeloStream::kReadStringLength));
  }
}

TEST_P(KeloStreamTest, CopyFromLeavesExactlyTheSourceBytes) {
  CKeloStream source = NewStream("Source");
  source.Write("short", 5);
  CKeloStream target = NewStream("Target");
  target.Write("a much longer former content", 28);
  ASSERT_TRUE(target.CopyFrom(source));
  EXPECT_EQ(target.GetSize(), 5u) << "no stale tail";
  char buffer[8] = {};
  ASSERT_TRUE(target.Read(buffer, 8, 0u));
  EXPECT_STREQ(buffer, "short");

  source = target = CKeloStream();
  Reopen();
  CKeloStream again = root_.GetStream("Target");
  EXPECT_EQ(again.GetSize(), 5u);

  CKeloStream empty = root_.CreateStream("Empty");
  ASSERT_TRUE(again.CopyFrom(empty));
  EXPECT_EQ(again.GetSize(), 0u);
  EXPECT_FALSE(again.CopyFrom(CKeloStream()));
  EXPECT_EQ(CKeloStream().GetSize(), 0u);
}

TEST_P(KeloStreamTest, ClonesShareTheBytes) {
  CKeloStream stream = NewStream("Shared");
  CKeloStream clone = stream.Clone();
  ASSERT_TRUE(clone.IsValid());
  clone.Write("xyz", 3);
  EXPECT_EQ(stream.GetSize(), 3u);
  EXPECT_TRUE(stream.GetNativeStream());
  stream.SetSize(1);
  EXPECT_EQ(clone.GetSize(), 1u);
}

TEST_P(KeloStreamTest, ComStreamAnswersCountsAndStatisticsOwnTheirName) {
  CKeloStream stream = NewStream("Native");
  CComStream com;
  EXPECT_FALSE(com.Assign(CComVariant("not a stream")));
  EXPECT_EQ(com.GetSize(), 0u);
  EXPECT_EQ(com.Read(nullptr, 4), 0u);
  ASSERT_TRUE(com.Assign(CComVariant(static_cast<IDispatch*>(stream.GetInterface()))));
  EXPECT_EQ(com.Write("12345", 5), 5u);
  EXPECT_EQ(com.GetSize(), 5u);
  EXPECT_TRUE(com.SeekToBegin());
  char buffer[5] = {};
  EXPECT_EQ(com.Read(buffer, 0), 0u);
  EXPECT_EQ(com.Read(buffer, 5), 5u);
  EXPECT_TRUE(com.SetSize(2));
  EXPECT_EQ(stream.GetSize(), 2u);

  CStatStg stat;
  ASSERT_EQ(com.GetInterface()->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  BSTR name = nullptr;
  ASSERT_TRUE(stat.GetName(&name));
  EXPECT_EQ(std::u16string_view(name), u"Native");
  SysFreeString(name);
  BSTR classText = nullptr;
  ASSERT_TRUE(stat.GetClassIdText(&classText));
  EXPECT_EQ(SysStringLen(classText), 38u);
  SysFreeString(classText);
  CStatStg unnamed;
  EXPECT_FALSE(unnamed.GetName(&name));
}

INSTANTIATE_TEST_SUITE_P(Roots, KeloStreamTest, ::testing::Values(Root::kDisk, Root::kMemory), RootName);

}  // namespace
}  // namespace kelo::corelib::test
