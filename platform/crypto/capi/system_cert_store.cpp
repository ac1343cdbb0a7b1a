#include "platform/crypto/capi/system_cert_store.h"


#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/base/winerror.h"
#include "platform/crypto/capi/file_bytes.h"
#include "platform/crypto/capi/hex_text.h"
#include "platform/crypto/hash.h"
#include "platform/sys/shell_folders.h"

namespace kelo::crypto {
namespace {

bool IsSafeStoreName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  for (char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && c != ' ' && c != '-' && c != '_' && c != '.') return false;
  }
  return true;
}

}  // namespace

std::string SystemStoreFolder(DWORD flags, std::string_view store_name) {
  if (!IsSafeStoreName(store_name)) return {};
  if (flags & CERT_SYSTEM_STORE_LOCAL_MACHINE) {
    std::string common = kelo::sys::SpecialFolderPath(CSIDL_COMMON_APPDATA);
    if (common.empty()) return {};
    return common + "/certificates/" + std::string(store_name);
  }
  std::string user = kelo::sys::SpecialFolderPath(CSIDL_APPDATA);
  if (user.empty()) return {};
  return user + "/kelo/certificates/" + std::string(store_name);
}

HRESULT AddToSystemStore(DWORD flags, std::string_view store_name, const CertContext& certificate) {
  const std::string folder = SystemStoreFolder(flags, store_name);
  if (folder.empty()) return E_INVALIDARG;
  std::error_code error;
  if (flags & CERT_STORE_OPEN_EXISTING_FLAG) {
    if (!std::filesystem::is_directory(folder, error)) return CRYPT_E_NOT_FOUND;
  } else {
    std::filesystem::create_directories(folder, error);
    if (error) return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  }
  std::optional<std::array<BYTE, 20>> thumbprint = Sha1(certificate.encoded());
  if (!thumbprint) return NTE_FAIL;
  const std::string file = folder + "/" + HexText(*thumbprint) + ".cer";
  return WriteFileBytes(file, certificate.encoded(), 0644);
}

bool SystemStoreHolds(DWORD flags, std::string_view store_name, std::span<const BYTE> certificate_der) {
  const std::string folder = SystemStoreFolder(flags, store_name);
  std::optional<std::array<BYTE, 20>> thumbprint = Sha1(certificate_der);
  if (folder.empty() || certificate_der.empty() || !thumbprint) return false;
  // Bounded by the certificate's own size: a larger file is another one.
  std::vector<BYTE> held;
  if (FAILED(ReadFileBytes(folder + "/" + HexText(*thumbprint) + ".cer", certificate_der.size(), &held))) return false;
  return std::equal(held.begin(), held.end(), certificate_der.begin(), certificate_der.end());
}

}  // namespace kelo::crypto
