// Shared pieces of the folder transport tests: a temporary folder, a host
// that records what a handler hands on, and small file helpers.
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "transports/file/file_handler_host.h"
#include "transports/file/file_security.h"

namespace kelo::commfile::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct Delivery {
  enum Kind { kData, kEndOfFile } kind;
  std::string bytes;
};

class RecordingHost : public CFileHandlerHost {
 public:
  bool DeliverData(const BYTE* bytes, size_t n) override;
  bool RequestEndOfFile() override;
  void ReportFileProblem(const std::string& path, const std::string& why) override;

  // All data as one text, with "<EOF>" for every end-of-file request.
  std::string Transcript() const;

  std::vector<Delivery> deliveries;
  std::vector<std::string> problems;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
std::string Pattern(size_t n);

// Records of an enciphered device file, made the way the devices make them.
struct CipherRecord {
  unsigned kind;
  std::string payload;
  bool damaged = false;
};
std::string Encipher(const std::vector<CipherRecord>& records, const CipherBlock& key, const CipherBlock& chain);

// A zip archive with stored members, made with minizip.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace kelo::commfile::testing
