#include "platform/corelib/variants/data_object.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/corelib/variants/converter_hexadecimal.h"
#include "platform/corelib/variants/data_object_memory_file.h"
#include "platform/corelib/variants/data_object_string.h"
#include "platform/corelib/variants/data_object_variant.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace fs = std::filesystem;

namespace {

using kelo::corelib::CConverterHexadecimal;
using kelo::corelib::CDataObject;
using kelo::corelib::CDataObjectMemoryFile;
using kelo::corelib::CDataObjectMemoryGeneric;
using kelo::corelib::CDataObjectString;
using kelo::corelib::CDataObjectVariant;
using kelo::corelib::MakeManaged;

std::string Bytes(CDataObject& data) {
  const BYTE* p = data.GetDataPointer();
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(data.GetSize())) : std::string();
}

TEST(DataObject, MemoryGrowsAndShrinks) {
  auto memory = MakeManaged<CDataObjectMemoryGeneric>();
  EXPECT_FALSE(memory->SetData("x", 0));
  EXPECT_EQ(memory->GetPointer(), nullptr);
  EXPECT_EQ(memory->GetDataPointer(), nullptr);
  ASSERT_TRUE(memory->Append("abc", 3));
  EXPECT_EQ(memory->GetSize(), 3);
  ASSERT_TRUE(memory->Append("defghij", 7));
  EXPECT_EQ(Bytes(*memory), "abcdefghij");
  BYTE* block = memory->GetPointer();
  ASSERT_TRUE(memory->SetData("XYZ", 3));
  EXPECT_EQ(memory->GetPointer(), block);
  EXPECT_EQ(Bytes(*memory), "XYZ");

  auto copy = MakeManaged<CDataObjectMemoryGeneric>();
  EXPECT_TRUE(copy->CopyFrom(memory));
  EXPECT_EQ(Bytes(*copy), "XYZ");
  EXPECT_FALSE(copy->CopyFrom(MakeManaged<CDataObjectMemoryGeneric>()));
}

TEST(DataObject, WrappedMemoryIsNeverFreedButReplacedOnGrowth) {
  BYTE outside[4] = {'w', 'x', 'y', 'z'};
  auto memory = MakeManaged<CDataObjectMemoryGeneric>(outside, 4, false);
  ASSERT_TRUE(memory->Append("!", 1));
  EXPECT_NE(memory->GetPointer(), outside);
  EXPECT_EQ(Bytes(*memory), "wxyz!");
  BYTE* grown = memory->GetBuffer(9);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(grown) + 5, 4), std::string(4, '\0'));
}

TEST(DataObject, StringAndVariant) {
  auto text = MakeManaged<CDataObjectString>("ab");
  ASSERT_TRUE(text->Append("cd", 2));
  text->EndUpdate();
  EXPECT_STREQ(text->GetString(), "abcd");

  CDataObjectVariant value;
  EXPECT_EQ(value.GetSize(), 0);
  value.variant_.vt = VT_BSTR;
  value.variant_.bstrVal = SysAllocString(u"abc");
  EXPECT_EQ(value.GetSize(), 6);
  EXPECT_EQ(value.GetBuffer(-1), reinterpret_cast<BYTE*>(value.variant_.bstrVal));
  EXPECT_EQ(value.GetBuffer(7), nullptr);
  VariantClear(&value.variant_);
  struct Case {
    VARTYPE vt;
    LONG size;
  } cases[] = {{VT_UI1, 1}, {VT_BOOL, 2}, {VT_I4, 4}, {VT_R8, 8}, {VT_DATE, 8},
               {VT_DISPATCH, 0}, {VT_I4 | VT_BYREF, 0}, {VT_I4 | VT_ARRAY, 0}};
  for (const Case& c : cases) {
    value.variant_.vt = c.vt;
    value.variant_.llVal = 0;
    EXPECT_EQ(value.GetSize(), c.size) << c.vt;
    EXPECT_EQ(value.GetBuffer(-1) != nullptr, c.size > 0) << c.vt;
  }
  value.variant_.vt = VT_I4;
  value.variant_.lVal = 0x01020304;
  EXPECT_EQ(std::memcmp(value.GetDataPointer(), "\x04\x03\x02\x01", 4), 0);
  value.variant_.vt = VT_EMPTY;
}

TEST(Converter, HexadecimalBothWays) {
  CConverterHexadecimal hex;
  const BYTE raw[] = {0x0A, 0xFF};
  auto bytes = MakeManaged<CDataObjectMemoryGeneric>();
  bytes->SetData(raw, 2);
  auto text = MakeManaged<CDataObjectString>();
  ASSERT_TRUE(hex.Convert(bytes, text, CConverterHexadecimal::kBytesToHex));
  EXPECT_EQ(text->GetSize(), 5);
  text->EndUpdate();
  EXPECT_STREQ(text->GetString(), "0aff");

  struct Case {
    const char* digits;
    bool ok;
    std::string bytes;
  } cases[] = {
      {"0AfF", true, "\x0A\xFF"},
      {"0aF", true, std::string("\x0A\xF0", 2)},  // a lone last digit is a high half
      {"0G", false, std::string(1, '\0')},
      {"0a\n", false, std::string("\x0A\0", 2)},
  };
  for (const Case& c : cases) {
    // The digits sit in a block of exactly their own size: nothing past it is read.
    auto source = MakeManaged<CDataObjectMemoryGeneric>();
    source->SetData(c.digits, static_cast<LONG>(std::strlen(c.digits)));
    auto target = MakeManaged<CDataObjectMemoryGeneric>();
    EXPECT_EQ(hex.Convert(source, target, CConverterHexadecimal::kHexToBytes), c.ok) << c.digits;
    EXPECT_EQ(Bytes(*target), c.bytes) << c.digits;
  }
  EXPECT_FALSE(hex.Convert(bytes, nullptr, 1));
  EXPECT_FALSE(hex.Convert(bytes, text, 3));
  EXPECT_FALSE(hex.Convert(MakeManaged<CDataObjectMemoryGeneric>(), text, 2));
}

class MemoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("corelib_map_" + std::to_string(::getpid()));
    fs::create_directories(root_);
    path_ = (root_ / "data.bin").string();
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path root_;
  std::string path_;
};

TEST_F(MemoryFileTest, MissingFileIsCreatedEmptyAndGrowsBeforeMapping) {
  {
    auto file = MakeManaged<CDataObjectMemoryFile>(path_.c_str());
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_EQ(file->GetPointer(), nullptr);
    EXPECT_EQ(file->GetSize(), 0);
    ASSERT_TRUE(file->SetData("hello", 5));
    ASSERT_TRUE(file->Append(" world", 6));
  }
  EXPECT_EQ(Read(), "hello world");
  auto file = MakeManaged<CDataObjectMemoryFile>(path_.c_str());
  EXPECT_EQ(Bytes(*file), "hello world");
  ASSERT_TRUE(file->Append("!", 1));
  file = nullptr;
  EXPECT_EQ(Read(), "hello world!");
}

TEST_F(MemoryFileTest, AFileInUseIsNotSilentlyReplacedByMemory) {
  std::ofstream(path_) << "kept";
  auto holder = MakeManaged<CDataObjectMemoryFile>(path_.c_str());
  ASSERT_EQ(Bytes(*holder), "kept");
  auto second = MakeManaged<CDataObjectMemoryFile>(path_.c_str());
  EXPECT_EQ(second->GetPointer(), nullptr);
  EXPECT_FALSE(second->SetData("lost", 4));

  auto anonymous = MakeManaged<CDataObjectMemoryFile>();
  EXPECT_TRUE(anonymous->SetData("mem", 3));
  EXPECT_EQ(Bytes(*anonymous), "mem");
}

}  // namespace
