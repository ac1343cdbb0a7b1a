#include "views/file_list/core/cache_writer.h"

#include <sys/stat.h>

#include <strings.h>

#include <cstring>

#include "views/file_list/core/scanner_pdf.h"
#include "views/file_list/core/scanner_vsf.h"

namespace kelo::views::file_list {
namespace {

bool HasExtension(const std::string& path, const char* extension) {
  const std::size_t length = std::strlen(extension);
  return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

std::unique_ptr<CScanner> ScannerFor(FileType mode) {
  if (mode == FileType::kRecordFiles) return std::make_unique<CScannerVsf>();
  if (mode == FileType::kPdfDocuments) return std::make_unique<CScannerPdf>();
  return nullptr;
}

}  // namespace

bool CCacheWriter::Open() {
  if (!CCache::Open()) return false;
  last_commit_ = {};
  known_.clear();
  if (auto rows = db_.Prepare("SELECT ROWID, File, LastWriteTime FROM List")) {
    while (rows->Step() == Statement::StepResult::kRow)
      known_[rows->ColumnText(1)] = {rows->ColumnInt64(0), rows->ColumnInt64(2)};
  }
  seen_.reserve(known_.size());
  return db_.Execute("BEGIN");
}

bool CCacheWriter::Close() {
  // The scanner's objects go on the thread that made them.
  scanner_.reset();
  if (db_.IsOpen()) Commit();
  const bool closed = CCache::Close();
  Notify(true);
  return closed;
}

void CCacheWriter::Commit() {
  db_.Execute("COMMIT");
  Notify(false);
}

void CCacheWriter::Notify(bool force) {
  if (!dirty_ && !force) return;
  if (auto listener = listener_.lock()) listener->OnCacheChanged();
}

bool CCacheWriter::WantsFile(const std::string& path) const {
  return (mode_ == FileType::kRecordFiles && HasExtension(path, ".vsf")) ||
         (mode_ == FileType::kPdfDocuments && HasExtension(path, ".pdf"));
}

bool CCacheWriter::OnFile(const std::string& path, std::optional<std::int64_t> last_written) {
  if (WantsFile(path) && list_ && columns_) {
    struct stat info {};
    if (!last_written && ::stat(path.c_str(), &info) == 0) last_written = info.st_mtime;
    if (last_written) Take(path, *last_written);
  }
  const auto now = std::chrono::steady_clock::now();
  if (dirty_ && (last_commit_ == std::chrono::steady_clock::time_point{} || now - last_commit_ > kCommitInterval)) {
    last_commit_ = now;
    Commit();
    db_.Execute("BEGIN");
    dirty_ = false;
  }
  return true;
}

// An unchanged file costs a look-up: only a new or newer one is read.
void CCacheWriter::Take(const std::string& path, std::int64_t written) {
  const auto known = known_.find(path);
  std::int64_t row = known == known_.end() ? -1 : known->second.first;
  if (row < 0 || known->second.second < written) {
    if (!scanner_) scanner_ = ScannerFor(mode_);
    if (scanner_ && scanner_->Scan(path)) {
      columns_->InsertColumns(scanner_->values());
      if (list_->Update(path, written, scanner_->values())) dirty_ = true;
      row = list_->GetRowId(path);
    }
  }
  if (row >= 0) seen_.insert(row);
}

int CCacheWriter::RemoveMissing() {
  if (!list_) return 0;
  const int removed = list_->RemoveRowsExcept(seen_);
  if (removed > 0) dirty_ = true;
  return removed;
}

}  // namespace kelo::views::file_list
