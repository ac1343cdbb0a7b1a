// The files of the long answers (installer, process document): inflated into
// a hidden part file of a private folder and renamed to their unique name
// only when the stream was complete and valid, so nothing opens half a file
// and a bad stream leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "programs/keloassign/core/stream_inflater.h"

namespace kelo::assign {

// A folder only its owner may enter (0700), made once per base folder:
// "keloassign-<user id>" below $XDG_RUNTIME_DIR, else below the temporary
// folder. None when it cannot be made or is not the user's own.
std::optional<std::filesystem::path> PrivateDownloadFolder();
std::optional<std::filesystem::path> PrivateDownloadFolderIn(const std::filesystem::path& base);

class DownloadFile {
 public:
  // `stem` and `extension` (".pdf", ".msi") name the finished file; a
  // unique part keeps two downloads apart.
  DownloadFile(std::filesystem::path folder, std::string stem, std::string extension);
  ~DownloadFile();
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  // False once the download failed (no file, a bad stream, a write error).
  bool Feed(std::span<const std::uint8_t> chunk);
  // After the sender closed: the finished file, or none (and no file left).
  std::optional<std::filesystem::path> Finish();

 private:
  void Discard();

  std::filesystem::path folder_;
  std::filesystem::path part_;
  std::string stem_;
  std::string extension_;
  int fd_ = -1;
  StreamInflater inflater_{kDownloadCap};
  bool failed_ = false;
};

}  // namespace kelo::assign
