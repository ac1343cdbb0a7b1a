#include "storage/generic/generic_helpers.h"

#include <optional>

#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"

namespace kelo::storage {

namespace {

struct ModeWord {
  ULONG mode;
  DWORD word;
};

// clang-format off
constexpr ModeWord kModeWords[] = {
    {0, 0x0},        // read, direct
    {1, 0x10012},    // transacted, exclusive, read-write
    {2, 0x10022},    // transacted, others may read, read-write
    {3, 0x10010},    // transacted, exclusive, read
    {4, 0x10040},    // transacted, others may read and write, read
    {5, 0x4010022},  // deleted when released, transacted, others may read, read-write
    {6, 0x12},       // direct, exclusive, read-write
};
// clang-format on

}  // namespace

DWORD CGenericHelpers::GetStgMode(ULONG mode, bool child, bool memory) {
  if (child || memory) return kChildMode;
  for (const ModeWord& m : kModeWords)
    if (m.mode == mode) return m.word;
  return 0;
}

std::u16string_view BstrView(BSTR text) {
  if (!text) return {};
  return {text, SysStringLen(text)};
}

HRESULT MakeBstr(std::u16string_view text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

namespace {

// ANSI code pages in which every ASCII character is the byte of its code.
constexpr UINT kAsciiCodePages[] = {kelo::text::kCodePageWindows1252, kelo::text::kCodePageOem850, CP_UTF8};

bool AsciiIsItself(UINT codePage) {
  for (UINT page : kAsciiCodePages)
    if (page == codePage) return true;
  return false;
}

// The key of an ASCII name, made without the code page's tables: most
// names are ASCII, and every look-up of a child makes one. Empty when the
// name is not ASCII.
std::optional<std::string> AsciiNameKey(std::u16string_view name) {
  std::string key(name.size(), '\0');
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (c >= 0x80) return std::nullopt;
    key[i] = static_cast<char>(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c);
  }
  return key;
}

}  // namespace

std::string NameKey(std::u16string_view name) {
  if (AsciiIsItself(GetACP()))
    if (std::optional<std::string> key = AsciiNameKey(name)) return std::move(*key);
  // Cased as characters, not as bytes: in a multi-byte page (UTF-8) the
  // byte tables know no letter beyond ASCII, and "Łucja" must still find
  // the child the file holds as "ŁUCJA".
  std::u16string upper(name);
  for (char16_t& unit : upper) unit = kelo::text::ToUpperWide(unit);
  return kelo::text::FromUtf16(upper);
}

}  // namespace kelo::storage
