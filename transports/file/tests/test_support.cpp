/*
 * Gives the file transport's tests their scratch folder, their recording host and their input
 * files. RecordingHost keeps deliveries in call order and answers true to each one, so a handler
 * driven by it never meets a refusal. Encipher only returns bytes, which WriteFile can put on
 * disk, while WriteZip writes its archive itself.
 */
#include "transports/file/tests/test_support.h"

#include <minizip/zip.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kelo::commfile::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "commfile-XXXXXX").string();
  // mkdtemp replaces the six X in the string's own buffer, so path_ can be taken only after the
  // call.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A folder without owner rights could not be listed or emptied, so they are given back first.
  // The error_code overloads keep a file system failure from throwing out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

bool RecordingHost::DeliverData(const BYTE* bytes, size_t n) {
  deliveries.push_back({Delivery::kData, std::string(reinterpret_cast<const char*>(bytes), n)});
  return true;
}

bool RecordingHost::RequestEndOfFile() {
  deliveries.push_back({Delivery::kEndOfFile, {}});
  return true;
}

void RecordingHost::ReportFileProblem(const std::string& path, const std::string& why) {
  problems.push_back(path + ": " + why);
}

std::string RecordingHost::Transcript() const {
  std::string text;
  for (const Delivery& d : deliveries) text += d.kind == Delivery::kData ? d.bytes : "<EOF>";
  return text;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat status {};
  // lstat looks at the link itself, so a symbolic link whose target is gone still counts as
  // existing.
  return ::lstat(path.c_str(), &status) == 0;
}

std::string Pattern(size_t n) {
  std::string text(n, '\0');
  for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// Each record is a six-byte clear header and its zero-filled payload, enciphered in 16-byte
// blocks. The chain runs on from one record into the next, so records must be read back in order.
// A payload of 20 bytes gives n = 32, a length byte of 19 and 38 bytes in the file.
std::string Encipher(const std::vector<CipherRecord>& records, const CipherBlock& key, const CipherBlock& chain) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
  EVP_CIPHER_CTX_set_padding(context, 0);
  CipherBlock previous = chain;
  std::string file;
  for (const CipherRecord& record : records) {
    size_t n = (record.payload.size() + 15) / 16 * 16;
    std::string plain = record.payload;
    plain.resize(n, '\0');
    unsigned char xorAll = 0;
    unsigned char sum = 0;
    for (unsigned char c : plain) {
      xorAll ^= c;
      sum = static_cast<unsigned char>(sum + c);
    }
    file.push_back(static_cast<char>(xorAll));
    file.push_back(static_cast<char>(record.payload.size() - 1));
    file.push_back(static_cast<char>(record.kind & 0xFF));
    file.push_back(static_cast<char>(record.kind >> 8));
    file.push_back('\0');
    // Both check bytes cover the zero fill too; damage shows in the sum alone, as the XOR stays
    // right.
    file.push_back(static_cast<char>(record.damaged ? sum + 1 : sum));
    for (size_t at = 0; at < n; at += 16) {
      unsigned char out[16];
      int written = 0;
      EVP_EncryptUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(plain.data() + at), 16);
      // The previous cipher block is mixed in after the encryption, not before it as in CBC, so a
      // reader must undo the XOR before it deciphers.
      for (int i = 0; i < 16; ++i) out[i] ^= previous[i];
      std::copy(out, out + 16, previous.begin());
      file.append(reinterpret_cast<const char*>(out), 16);
    }
  }
  EVP_CIPHER_CTX_free(context);
  return file;
}

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) throw std::runtime_error("zipOpen64");
  for (const auto& [name, content] : members) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

}  // namespace kelo::commfile::testing
