#include "frame/app/kelo_store_file_hashes.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/crypto/hash.h"
#include "platform/text/code_page.h"

namespace kelo::app {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunkBytes = 32768;

std::string Hex(const std::vector<BYTE>& digest) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (BYTE b : digest) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Both digests of the file; empty texts when it cannot be read.
void Digests(const fs::path& path, std::string& md5, std::string& sha256) {
  md5.clear();
  sha256.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  kelo::crypto::Hash md5_hash(kelo::crypto::Algorithm::kMd5);
  kelo::crypto::Hash sha_hash(kelo::crypto::Algorithm::kSha256);
  std::vector<char> chunk(kChunkBytes);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto count = static_cast<std::size_t>(in.gcount());
    if (count == 0) break;
    const std::string_view data(chunk.data(), count);
    md5_hash.Update(data);
    sha_hash.Update(data);
  }
  if (in.bad()) return;
  md5 = Hex(md5_hash.Final());
  sha256 = Hex(sha_hash.Final());
}

void Scan(const fs::path& folder, const CKeloStorage& section) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    std::error_code probe;
    if (entry.is_symlink(probe) && entry.is_directory(probe)) continue;
    if (entry.is_directory(probe)) {
      Scan(entry.path(), section);
      continue;
    }
    if (!entry.is_regular_file(probe)) continue;
    CKeloStorage child = section.CreateUniqueStorage();
    if (!child.IsValid() || !child.SetClass(CKeloStoreFileHashes::GetEntryClassId())) continue;
    std::string md5, sha256;
    Digests(entry.path(), md5, sha256);
    CKeloProperty name = child.CreateProperty(3);
    name.SetName(kelo::text::Utf8ToUtf16(entry.path().string()).c_str());
    name.SetDisplay(1);
    CKeloProperty md5_property = child.CreateProperty(4);
    md5_property.SetName("Md5");
    md5_property.SetValueString(md5.c_str(), false, true);
    CKeloProperty sha_property = child.CreateProperty(5);
    sha_property.SetName("Sha256");
    sha_property.SetValueString(sha256.c_str(), false, true);
  }
}

}  // namespace

bool CKeloStoreFileHashes::Collect() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return CollectFolder(error ? std::string() : program.parent_path().string());
}

bool CKeloStoreFileHashes::CollectFolder(const std::string& folder) {
  const CKeloStorage section = BeginCollect(GetStorageName(), GetClassId());
  if (!section.IsValid()) return false;
  if (!folder.empty()) Scan(folder, section);
  return true;
}

}  // namespace kelo::app
