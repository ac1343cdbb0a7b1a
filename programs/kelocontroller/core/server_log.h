// "svr.log" in the data folder: one line per entry. At 1000 lines the file
// becomes "svr.log.1" (the one previous file kept, an older one replaced)
// and a new one begins.
//
// The file is shared with the administration program, which appends its own
// lines and shows the file: our lines go to the file's end in whole writes,
// so the lines of both programs never mix. Outside a batch each line is
// written before Append returns; within one, the lines gather and go in one
// write when it ends (or when they grow large), since a write of its own for
// each line cost more than the rest of the request that logged it. The file
// stays open between writes, for the same reason; a file deleted meanwhile
// is made anew for the next write, and one moved away is left, and the name
// opened again, within a second.
//
// No caller hands it a secret: the account texts of the web service never
// enter a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kelo::controller {

class CServerLog {
 public:
  static constexpr std::size_t kMaxLines = 1000;
  // How long a line may go to a file that is no longer under the name.
  static constexpr std::uint64_t kNameCheckMs = 1000;
  // A batch writes what it gathered once it holds this much.
  static constexpr std::size_t kMaxPendingBytes = 65536;

  explicit CServerLog(std::filesystem::path path);
  ~CServerLog();
  CServerLog(const CServerLog&) = delete;
  CServerLog& operator=(const CServerLog&) = delete;

  // Creates the file when missing; false when it cannot be made.
  bool Create();
  // Appends the text without its last line break; false when the file
  // cannot be written (the line is then lost, as the caller cannot help it).
  // Within a batch the line is only kept, and true.
  bool Append(std::string_view text);

  // The lines appended while it lives are written together when it goes.
  // Its owner lets it go before it waits for anything, so that no line is
  // held long; batches do not nest.
  class Batch {
   public:
    explicit Batch(CServerLog& log) : log_(log) { log_.batching_ = true; }
    ~Batch() {
      log_.batching_ = false;
      log_.WritePending();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    CServerLog& log_;
  };
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path PreviousPath() const;

 private:
  std::size_t CountLines() const;
  // The descriptor of the file now under the name, opened when needed;
  // -1 when it cannot be opened.
  int File();
  void CloseFile();
  // Writes the gathered lines and forgets them; false when they are lost.
  bool WritePending();

  std::filesystem::path path_;
  std::size_t lines_ = 0;
  bool counted_ = false;
  int fd_ = -1;
  bool batching_ = false;
  // Whole lines, each with its line break, not yet written.
  std::string pending_;
  // When the name was last looked at on the platform's clock.
  std::uint64_t name_checked_ms_ = 0;
};

}  // namespace kelo::controller
