/*
 * Fetches the order sheet and hands it to the opener as a finished file. DownloadOrderForm
 * reserves the final name with an empty file, lets Fetch load the body into a ".part" file beside
 * it and renames that over the reserved one. While the body arrives, SheetWriter checks status,
 * size and leading bytes, and stops the transfer at the first fault by returning false. The first
 * problem found travels up as text and becomes the user's message through Failed.
 */
#include "programs/kelolabel/core/order_form.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace kelo::label {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPdfMagic = "%PDF-";
constexpr int kMaxNameTries = 100;

// A file made new, never one that was there and never through a link.
int CreateExclusive(const fs::path& path) {
  // O_EXCL makes an existing file fail with EEXIST, which ReserveName relies on to move to the
  // next name. Mode 0600 leaves the file to its owner alone.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The first free "<seconds>_KeloLabels[_n].pdf", taken by creating it empty.
std::optional<fs::path> ReserveName(const fs::path& folder, std::time_t now) {
  // For the time 1700000000 the names tried are "1700000000_KeloLabels.pdf", then the same with
  // "_1" up to "_99" before the ending.
  for (int n = 0; n < kMaxNameTries; ++n) {
    const std::string suffix = n == 0 ? "" : "_" + std::to_string(n);
    const fs::path path = folder / (std::to_string(now) + "_KeloLabels" + suffix + ".pdf");
    const int fd = CreateExclusive(path);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    // Another error, such as a missing folder, would meet every further name as well, so the
    // search ends at once.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Writes the body into the open file while checking that it is a PDF.
class SheetWriter : public internet::HttpObserver {
 public:
  explicit SheetWriter(int fd) : fd_(fd) {}

  bool OnConnected() override { return true; }
  bool OnSent(std::size_t) override { return true; }
  bool OnStatus(long status) override {
    status_ = status;
    if (status != 200) problem_ = "the server answered with status " + std::to_string(status);
    return status == 200;
  }
  bool OnReceived(const char* data, std::size_t size) override {
    received_ += size;
    // The size is checked before writing, so no piece that passes the limit reaches the disk.
    if (received_ > kMaxOrderFormBytes) return Refuse("the answer is larger than any order form");
    // The first five bytes may be spread over several pieces. After "%P" the two bytes held are
    // compared with the first two of the magic, and "DF-1.7" then completes the head with "DF-".
    if (head_.size() < kPdfMagic.size()) head_.append(data, std::min(size, kPdfMagic.size() - head_.size()));
    if (kPdfMagic.substr(0, head_.size()) != head_) return Refuse("the answer is no PDF document");
    return Write(data, size);
  }

  // Empty when the whole body was a PDF document.
  std::string Problem() const {
    if (!problem_.empty()) return problem_;
    // Status 0 means that no status line arrived at all.
    if (status_ != 200) return "no answer from the server";
    // A body that is empty or shorter than the magic passes the check in OnReceived, which
    // compares only what has come so far; it is caught here.
    if (head_ != kPdfMagic) return "the answer is no PDF document";
    return {};
  }

 private:
  bool Refuse(std::string problem) {
    problem_ = std::move(problem);
    return false;
  }
  bool Write(const char* data, std::size_t size) {
    // write may take only part of the data or be interrupted by a signal, so the loop goes on with
    // the rest. A result of 0 counts as a failure, which keeps the loop from spinning.
    while (size > 0) {
      const ssize_t written = ::write(fd_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return Refuse(std::string("the file could not be written: ") + std::strerror(errno));
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return true;
  }

  // Borrowed: Fetch opens and closes it.
  int fd_;
  long status_ = 0;
  std::size_t received_ = 0;
  std::string head_;
  std::string problem_;
};

OrderFormResult Failed(std::string cause) { return {false, {}, kOrderFormError + cause}; }

internet::HttpRequest SheetRequest(const OrderFormRequest& request) {
  internet::HttpRequest http;
  http.url = request.server + OrderFormPath(request.language);
  http.headers = {"Accept: text/*, application/json, application/pdf"};
  http.agent = "KeloLabel/1.0";
  http.certificate_authority = request.certificate_authority;
  http.connect_timeout_ms = request.connect_timeout_ms;
  http.receive_timeout_ms = request.receive_timeout_ms;
  http.piece_size = 64 * 1024;
  return http;
}

// The body goes to a part file first, so that the sheet's name only ever
// shows a whole document.
std::string Fetch(internet::HttpClient& client, const OrderFormRequest& request, const fs::path& part) {
  const int fd = CreateExclusive(part);
  if (fd < 0) return std::string("no file for the download: ") + std::strerror(errno);
  SheetWriter writer(fd);
  const internet::HttpResult result = client.Perform(SheetRequest(request), writer);
  // Some file systems report a failed write only on closing, so the result of close is kept and
  // counts as a problem.
  const bool closed = ::close(fd) == 0;
  std::string problem = writer.Problem();
  // A connection that breaks after a good start shows only in the result. If the writer stopped
  // the transfer itself, its own problem is the better cause.
  if (problem.empty() && !result.ok && !result.stopped) problem = result.error;
  if (problem.empty() && !closed) problem = "the file could not be written";
  return problem;
}

}  // namespace

std::string OrderFormPath(std::string_view language) {
  return language == "DE" ? "/static/pdf/druckerzubehoer.pdf" : "/static/pdf/druckerzubehoer_EN.pdf";
}

OrderFormResult DownloadOrderForm(internet::HttpClient& client, const OrderFormRequest& request,
                                  const DocumentOpener& open) {
  if (request.server.empty()) return Failed("no web server is set for the order form");
  // rfind from position 0 tests the beginning only. The comparison is case-sensitive, and both
  // checks come before any file is made.
  if (request.server.rfind("https://", 0) != 0) return Failed("the web server is not an https address");
  const std::optional<fs::path> sheet = ReserveName(request.folder, request.now);
  if (!sheet) return Failed("no file for the download in " + request.folder.string());
  // The part file lies in the same folder, so the rename stays within one file system and replaces
  // the reserved empty file in one step.
  fs::path part = *sheet;
  part += ".part";
  const std::string problem = Fetch(client, request, part);
  std::error_code ignored;
  if (problem.empty() && ::rename(part.c_str(), sheet->c_str()) == 0) {
    // A sheet that could not be opened stays on disk, and its path is returned along with the
    // error.
    if (!open(*sheet)) return {false, *sheet, kOrderFormError + std::string("the sheet could not be opened")};
    return {true, *sheet, {}};
  }
  // Errors while removing are ignored, so the message keeps the cause of the failed download.
  fs::remove(part, ignored);
  fs::remove(*sheet, ignored);
  return Failed(problem.empty() ? "the file could not be completed" : problem);
}

}  // namespace kelo::label
