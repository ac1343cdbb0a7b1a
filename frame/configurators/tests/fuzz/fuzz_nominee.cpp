// Fuzz target of reading a received transfer file as a nominee: any bytes of
// up to kMaxInputBytes (1 MiB; run it with -max_len=1048576) as a file in a
// deposit, decoded (unsealed when sealed), and a plain document opened as
// the XML storage document it claims to be and read whole; the same bytes
// sealed under the installation's pair and decoded again.
// Caps: decoding holds the file and one plain copy; the seal's packets are
// at most 240 bytes each, so a plain document is never longer than the
// sealed input; the storage walk reads at most 4096 items and 1 MiB of each
// stream (the XML document is parsed as a stream, never held whole). Run it
// with -rss_limit_mb=2048.
// Promises: the file is only read (its bytes are the same afterwards); the
// same bytes always decode alike; sealed and decoded again, a plain
// document is itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/certificate/cipher_data.h"
#include "platform/sys/testing/fuzz_check.h"
#include "platform/sys/testing/fuzz_input_file.h"
#include "storage/filesystem/testing/walk_document.h"
#include "frame/configurators/configurator_nominee.h"

using kelo::configurators::CConfiguratorNominee;
using kelo::crypto::CCipherData;
using kelo::sys::testing::FuzzInputFile;
using kelo::sys::testing::Require;

namespace {

constexpr std::size_t kMaxInputBytes = 1u << 20;

std::vector<BYTE> BytesOf(const std::shared_ptr<CCipherData>& document) {
  if (!document || document->IsEmpty()) return {};
  return std::vector<BYTE>(document->GetData(), document->GetData() + document->GetSize());
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<CCipherData> Decode(const std::string& path) {
  return CConfiguratorNominee(1, path.c_str(), "00000000000000000000000000000000").Decode();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInputBytes) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string path = FuzzInputFile::Write("Kelo-Cfg-Fuzz.zsl", data, size);

  const std::shared_ptr<CCipherData> decoded = Decode(path);
  Require(FileText(path) == input);
  Require(BytesOf(Decode(path)) == BytesOf(decoded));
  if (size == 0) Require(decoded && decoded->IsEmpty());
  if (decoded && !decoded->IsEmpty()) {
    Require(decoded->GetSize() <= size);
    const std::vector<BYTE> document = BytesOf(decoded);
    kelo::storage_filesystem::testing::WalkDocument(
        FuzzInputFile::Write("plain.xml", document.data(), document.size()));
  }

  CCipherData plain;
  plain.SetData(std::span<const BYTE>(data, size), CCipherData::kKindPlain);
  if (!plain.IsEmpty() && plain.Seal()) {
    const std::vector<BYTE> sealed = BytesOf(std::make_shared<CCipherData>(plain));
    const std::string sealed_path = FuzzInputFile::Write("Kelo-Sealed.zsl", sealed.data(), sealed.size());
    const std::shared_ptr<CCipherData> opened = Decode(sealed_path);
    // A text that looks plain stays as it is; any other is unsealed again.
    Require(opened != nullptr);
    Require(BytesOf(opened) == std::vector<BYTE>(data, data + size) || BytesOf(opened) == sealed);
  }
  return 0;
}
