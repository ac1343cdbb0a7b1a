/*
 * Checks that values come back exactly as they were set, through the calls and through the hive
 * file, and that the calls keep their rules on buffers, limits, rights and handles. EveryKind
 * supplies one set of values that is written, queried and then looked up in the tree ParseHive
 * builds from the file. Other tests swap the file under an open handle, provoke each error code in
 * turn, and use the ANSI calls beside the wide ones.
 */
#include <gtest/gtest.h>

#include "platform/registry/hive_format.h"
#include "platform/registry/tests/registry_test_support.h"

namespace kelo::registry::testing {
namespace {

using Values = RegistryTest;

struct Stored {
  const char16_t* name;
  DWORD type;
  std::vector<BYTE> data;
};

// Besides ordinary values, this holds data that does not fit its type: text of odd length, a
// REG_DWORD of two bytes, and a type number with no name. The multi-string is built with an
// explicit length of 5, since its inner nulls would otherwise end it after "a".
std::vector<Stored> EveryKind() {
  // A surrogate without its partner has no valid UTF-8 form, so the file's text must keep it in
  // some other way.
  std::u16string odd = u"lone \xD800 surrogate, \U0001F600, tab\t \"quote\" back\\slash";
  return {
      {u"", REG_SZ, RegistryTest::Text(u"default")},
      {u"Text", REG_SZ, RegistryTest::Text(u"M\u00FCller \u20AC")},
      {u"Odd text", REG_SZ, RegistryTest::Text(odd)},
      {u"Unterminated", REG_SZ, {'a', 0, 'b'}},  // odd length, no terminator: kept as bytes
      {u"Expand", REG_EXPAND_SZ, RegistryTest::Text(u"%HOME%\\x")},
      {u"Multi", REG_MULTI_SZ, RegistryTest::Text(std::u16string(u"a\0\0b\0", 5))},
      {u"Binary", REG_BINARY, {0x0A, 0xFF, 0x00}},
      {u"Empty binary", REG_BINARY, {}},
      {u"Dword", REG_DWORD, {0x2A, 0, 0, 0x80}},
      {u"Short dword", REG_DWORD, {1, 2}},
      {u"Qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {u"None", REG_NONE, {}},
      {u"Line\nbreak name", 0x12345678, {9}},
  };
}

TEST_F(Values, EveryTypeRoundTripsThroughTheFile) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Quorvane\\Kelo");
  for (const Stored& v : EveryKind())
    ASSERT_EQ(RegSetValueExW(key, v.name, 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size())),
              ERROR_SUCCESS);
  for (const Stored& v : EveryKind()) {
    DWORD type = 0;
    EXPECT_EQ(Query(key, v.name, &type), v.data);
    EXPECT_EQ(type, v.type);
  }
  RegCloseKey(key);

  // What is on disk reads back to the same tree, value for value.
  auto root = ParseHive(ReadFile(UserHive()));
  ASSERT_TRUE(root);
  // Find takes one name at a time, and the changed letter case shows that it ignores case.
  const RegistryKey* kelo = root->Find(u"software")->Find(u"QUORVANE")->Find(u"kelo");
  ASSERT_TRUE(kelo);
  ASSERT_EQ(kelo->values.size(), EveryKind().size());
  for (const Stored& v : EveryKind()) {
    // Values are keyed by their folded name, while the spelling as written is kept in the value
    // itself.
    const RegistryValue& stored = kelo->values.at(FoldName(v.name));
    EXPECT_EQ(stored.name, v.name);
    EXPECT_EQ(stored.type, v.type);
    EXPECT_EQ(stored.data, v.data);
  }
  // Writing the parsed tree out again must give the very same text, so loading and saving an
  // unchanged hive changes nothing.
  EXPECT_EQ(FormatHive(*root), ReadFile(UserHive()));
  EXPECT_NE(ReadFile(UserHive()).find("value \"Text\" sz \"M\xC3\xBCller \xE2\x82\xAC\""), std::string::npos);
}

TEST_F(Values, ChangesByAnotherWriterAreSeen) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\A");
  DWORD one = 1;
  ASSERT_EQ(RegSetValueExW(key, u"N", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
  std::string text = ReadFile(UserHive());
  auto at = text.find("dword 00000001");
  ASSERT_NE(at, std::string::npos);
  // The new text is as long as the old, 14 characters, so the file's size gives no hint that it
  // changed.
  text.replace(at, 14, "dword 00000002");
  WriteFile(dir_ / "replacement", text);
  std::filesystem::rename(dir_ / "replacement", UserHive());
  // The handle was opened before the file was replaced and must still read the new number.
  EXPECT_EQ(Query(key, u"n"), (std::vector<BYTE>{2, 0, 0, 0}));
  RegCloseKey(key);
}

TEST_F(Values, BufferAndErrorRules) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\B");
  auto text = Text(u"abcdef");
  ASSERT_EQ(RegSetValueExW(key, u"T", 0, REG_SZ, text.data(), static_cast<DWORD>(text.size())), ERROR_SUCCESS);
  BYTE small[4];
  DWORD size = sizeof small, type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"T", nullptr, &type, small, &size), ERROR_MORE_DATA);
  // A buffer that is too small still learns the size it needs: six characters and a terminator
  // make 14 bytes. The type is filled in as well.
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExW(key, u"T", nullptr, nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExW(key, u"T", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS);

  // One byte over the limit; the key name below is likewise one character over its own.
  std::vector<BYTE> huge(kRegMaxValueDataSize + 1);
  EXPECT_EQ(RegSetValueExW(key, u"Huge", 0, REG_BINARY, huge.data(), static_cast<DWORD>(huge.size())),
            ERROR_INVALID_PARAMETER);
  std::u16string longName(kRegMaxKeyNameLength + 1, u'k');
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExW(key, longName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_INVALID_PARAMETER);

  EXPECT_EQ(RegDeleteValueW(key, u"t"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"T"), ERROR_FILE_NOT_FOUND);

  HKEY reader = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\B", 0, KEY_READ, &reader), ERROR_SUCCESS);
  // The rights come from the open call: this handle may only read, though the key itself is
  // writable through the other one.
  EXPECT_EQ(RegSetValueExW(reader, u"X", 0, REG_BINARY, small, 1), ERROR_ACCESS_DENIED);
  RegCloseKey(reader);
  EXPECT_EQ(RegCloseKey(reader), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExW(reader, u"T", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);

  // A handle whose key was deleted meanwhile.
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\B"), ERROR_SUCCESS);
  // The handle is still valid but its key is gone, which has its own error code, apart from a
  // closed handle's.
  EXPECT_EQ(RegSetValueExW(key, u"T", 0, REG_BINARY, small, 1), ERROR_KEY_DELETED);
  RegCloseKey(key);
}

TEST_F(Values, AnsiFormsConvertNamesAndStrings) {
  HKEY key = nullptr;
  // The literal is split before the "e", which is a hex digit and would otherwise be read as part
  // of \xDF.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Gr\xFC\xDF""e", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const char ansi[] = "M\xFCller";
  ASSERT_EQ(RegSetValueExA(key, "N\xE4me", 0, REG_SZ, reinterpret_cast<const BYTE*>(ansi), sizeof ansi),
            ERROR_SUCCESS);
  EXPECT_EQ(Query(key, u"N\u00C4ME"), Text(u"M\u00FCller"));

  DWORD size = 0;
  ASSERT_EQ(RegQueryValueExA(key, "n\xC4me", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // The size is that of the ANSI form, 7 bytes with the terminator, not the 14 bytes of the stored
  // UTF-16 text.
  EXPECT_EQ(size, sizeof ansi);
  char back[16];
  size = sizeof back;
  ASSERT_EQ(RegQueryValueExA(key, "N\xE4me", nullptr, nullptr, reinterpret_cast<BYTE*>(back), &size), ERROR_SUCCESS);
  EXPECT_STREQ(back, ansi);

  char name[32];
  DWORD nameLength = sizeof name;
  // Both sizes go in as capacities and come back as lengths, so this one is reset after the query
  // above.
  size = sizeof back;
  DWORD type = 0;
  ASSERT_EQ(RegEnumValueA(key, 0, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(back), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(name, "N\xE4me");
  EXPECT_EQ(nameLength, 4u);
  EXPECT_EQ(type, REG_SZ);
  RegCloseKey(key);

  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
  nameLength = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(software, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Gr\xFC\xDF""e");
  RegCloseKey(software);
}

}  // namespace
}  // namespace kelo::registry::testing
