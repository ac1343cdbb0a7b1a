/*
 * Fills a blob from a file, replacing its bytes only once the read has succeeded.
 */
#include "platform/crypto/security/crypt_object_blob.h"

#include "platform/crypto/capi/file_bytes.h"
#include "platform/text/code_page.h"

namespace kelo::crypto::security {
namespace {

constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

}  // namespace

bool CCryptObjectBlob::LoadFile(std::string_view path) {
  // Reading into a local keeps the blob's earlier bytes when the path is empty, the read fails or
  // the file is empty.
  std::vector<BYTE> bytes;
  if (path.empty() || FAILED(ReadFileBytes(kelo::text::AnsiToUtf8(path), kMaxFileSize, &bytes)) || bytes.empty())
    return false;
  bytes_ = std::move(bytes);
  return true;
}

}  // namespace kelo::crypto::security
