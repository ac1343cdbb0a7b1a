// The operations of CFileHelpers that stand on the shell folders and on the
// digest functions of the platform.
#include <memory>
#include <string_view>

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/text/localize.h"
#include "platform/corelib/text/path_parts.h"
#include "platform/crypto/hash.h"
#include "platform/sys/shell_folders.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

using kelo::corelib::CLocalize;
using kelo::corelib::CPathParts;

CString CFileHelpers::GetSpecialFolder(int csidl) {
  OLECHAR path[260] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, path))) return CString();
  std::unique_ptr<char[]> narrow = CLocalize::FromWide(CP_ACP, path);
  return CString(narrow ? narrow.get() : "");
}

CString CFileHelpers::HashName(LPCSTR text, bool keepExtension) {
  if (text == nullptr) return CString();
  // The digest of a single-byte installation's bytes: the names it made
  // stay the names of the same texts.
  auto digest = kelo::crypto::Md5(kelo::text::SingleByteFormOf(text));
  if (!digest) return CString();
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char hex[33] = {};
  for (int i = 0; i < 16; ++i) {
    hex[2 * i] = kDigits[(*digest)[i] >> 4];
    hex[2 * i + 1] = kDigits[(*digest)[i] & 15];
  }
  CString name(hex);
  if (keepExtension) SetExtension(name, CPathParts(text).GetExtension());
  return name;
}

}  // namespace kelo::corelib
