// The module's registry values below the root its caller hands in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "export/pdf/reg_export_pdf.h"
#include "platform/registry/registry.h"

namespace kelo::exports::pdf {
namespace {

// A root of the test's own under HKEY_CURRENT_USER, removed at the end.
class RegistryRoot {
 public:
  // The process id in the key name keeps test processes running side by side apart. Its digits are
  // ASCII, so they can be widened character by character.
  RegistryRoot() {
    const std::string pid = std::to_string(::getpid());
    root_ = u"Software\\KeloTest\\Pdf" + std::u16string(pid.begin(), pid.end());
  }
  ~RegistryRoot() {
    // The root is static state that outlives this object, so it is cleared before the key it names
    // is deleted.
    CRegExportPdf::SetRoot(std::u16string());
    RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\KeloTest");  // when no other test holds a key there
  }
  const std::u16string& root() const { return root_; }

  // Creates the key on first use and stores the characters as raw bytes of the given type. With
  // terminated false the closing null is left out of the stored size.
  void Set(std::u16string_view name, DWORD type, std::u16string_view data, bool terminated = true) {
    HKEY key = nullptr;
    const std::u16string path = root_ + u"\\Export\\Pdf";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    std::u16string bytes(data);
    if (terminated) bytes.push_back(u'\0');
    EXPECT_EQ(RegSetValueExW(key, std::u16string(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size() * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

 private:
  std::u16string root_;
};

TEST(PdfRegistry, FontFilesAreReadBelowTheRootOnlyAsTerminatedStrings) {
  RegistryRoot registry;
  registry.Set(u"00000000", REG_SZ, u"/fonts/sans.ttf");
  // The length 27 is 15 characters and a null, then 10 and a null; Set() adds the second null that
  // ends the list. Only the first string is expected back.
  registry.Set(u"00000001", REG_MULTI_SZ, std::u16string(u"/fonts/bold.ttf\0/other.ttf\0", 27));
  registry.Set(u"00000002", REG_SZ, u"/fonts/unterminated.ttf", false);
  // Two 16-bit units make the four bytes of a DWORD of 1; the explicit length keeps the zero unit.
  registry.Set(u"00000003", REG_DWORD, std::u16string(u"\x0001\x0000", 2), false);
  // Without a root no key opens.
  CRegExportPdf::SetRoot(std::u16string());
  EXPECT_EQ(CRegExportPdf::GetFontFileName(0), "");
  CRegExportPdf::SetRoot(registry.root());
  EXPECT_EQ(CRegExportPdf::GetFontFileName(0), "/fonts/sans.ttf");
  EXPECT_EQ(CRegExportPdf::GetFontFileName(1), "/fonts/bold.ttf");
  EXPECT_EQ(CRegExportPdf::GetFontFileName(2), "");
  EXPECT_EQ(CRegExportPdf::GetFontFileName(3), "");
  // A missing value and a missing key both give the caller's default.
  EXPECT_EQ(CRegExportPdf::ReadString(u"Export\\Pdf", u"missing", u"default"), u"default");
  EXPECT_EQ(CRegExportPdf::ReadString(u"Export\\Other", u"00000000", u"default"), u"default");
}

}  // namespace
}  // namespace kelo::exports::pdf
