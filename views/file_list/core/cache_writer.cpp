#include "views/file_list/core/cache_writer.h"

#include <sys/stat.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "views/file_list/core/list_texts.h"
#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

bool HasExtension(const std::string& path, const char* extension) {
  const std::size_t length = std::strlen(extension);
  return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

// While the scan waits for its readers it looks at the stop request and
// the commit interval this often.
constexpr std::chrono::milliseconds kReadPoll{50};

// A damaged file's row shows its state and its time in these columns, so
// a folder that holds only damaged files has them too. They are worded as
// the modules that write records word them, in the interface language; a
// record read later leaves a caption that is there as it is.
void InsertDamagedColumns(CTableColumns& columns) {
  ColumnEntry state;
  state.label = ListText(list_text::kStage);
  state.type = display_type::kText;
  ColumnEntry start;
  start.label = ListText(list_text::kStart);
  start.type = display_type::kDateTime;
  start.format = ListText(list_text::kDateTimeFormat);
  columns.InsertColumn(GetColumnKey(kStateColumn), state);
  columns.InsertColumn(GetColumnKey(kStartColumn), start);
}

// No more rows than the highest row id, found without reading the rows;
// more when rows were removed, 0 for none.
std::int64_t LastRowId(const Database& db) {
  auto last = db.Prepare("SELECT max(ROWID) FROM List");
  if (!last || last->Step() != Statement::StepResult::kRow) return 0;
  return std::max<std::int64_t>(last->ColumnInt64(0), 0);
}

}  // namespace

bool CCacheWriter::Open() {
  if (!CCache::Open()) return false;
  last_commit_ = {};
  known_.Clear();
  // Read under the write lock, so that no other scan changes the rows
  // between this look and the writes that follow from it.
  if (!Begin()) return false;
  const std::int64_t rows_at_most = LastRowId(db_);
  if (auto rows = db_.Prepare("SELECT ROWID, File, LastWriteTime FROM List")) {
    for (bool first = true; rows->Step() == Statement::StepResult::kRow; first = false) {
      const std::string_view path = rows->ColumnTextView(1);
      // The files of a records folder have paths of about one length.
      if (first) known_.Reserve(static_cast<std::size_t>(rows_at_most), path.size() + path.size() / 4);
      // File is the table's key: no two rows name one file.
      known_.AddDistinct(path, rows->ColumnInt64(0), rows->ColumnInt64(2));
    }
  }
  return true;
}

bool CCacheWriter::Close() {
  FinishReads();
  if (db_.IsOpen()) Commit();
  const bool closed = CCache::Close();
  Notify(true);
  return closed;
}

// The write lock is taken at the start, where a connection that holds it
// elsewhere is waited for: a transaction that has read first and then
// wants to write is refused at once while another writes, and its rows
// would be lost.
bool CCacheWriter::Begin() { return db_.Execute("BEGIN IMMEDIATE"); }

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
    // Through a link only to a file: opening a pipe could wait for ever.
    if (!last_written && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) last_written = info.st_mtime;
    if (last_written) Take(path, *last_written);
  }
  if (readers_) StoreReads(std::chrono::milliseconds(0));
  CommitWhenDue();
  return true;
}

void CCacheWriter::CommitWhenDue() {
  const auto now = std::chrono::steady_clock::now();
  if (dirty_ && (last_commit_ == std::chrono::steady_clock::time_point{} || now - last_commit_ > kCommitInterval)) {
    last_commit_ = now;
    Commit();
    Begin();
    dirty_ = false;
  }
}

// An unchanged file costs a look-up: only a new one or one whose time
// differs is read, also an older copy put in a record's place. A
// file that has a row keeps it when it cannot be read this time, unless
// the readers call it damaged; a damaged row is read again once its file
// is written again.
void CCacheWriter::Take(const std::string& path, std::int64_t written) {
  CKnownFiles::File* known = known_.Find(path);
  if (known == nullptr) {
    Queue(path, written);
    return;
  }
  known->seen = true;
  if (known->written != written) Queue(path, written);
}

void CCacheWriter::Queue(const std::string& path, std::int64_t written) {
  if (!readers_) readers_ = std::make_unique<CScanReaders>(mode_, reader_count_, stop_);
  while (!readers_->TryQueue({path, written})) {
    if (Stopped()) return;
    StoreReads(kReadPoll);
    CommitWhenDue();
  }
}

void CCacheWriter::StoreReads(std::chrono::milliseconds bound) {
  for (auto read = readers_->Take(bound); read; read = readers_->Take(std::chrono::milliseconds(0))) Store(*read);
}

void CCacheWriter::Store(const CScanReaders::Read& read) {
  if (!list_ || !columns_) return;
  std::int64_t row = -1;
  if (read.damaged) {
    InsertDamagedColumns(*columns_);
    if (list_->PutDamaged(read.file.path, read.file.written, &row)) dirty_ = true;
  } else {
    columns_->InsertColumns(read.values);
    if (list_->Update(read.file.path, read.file.written, read.values, &row)) dirty_ = true;
  }
}

void CCacheWriter::FinishReads() {
  if (!readers_) return;
  // After a stop the readers drop what is queued, so only the files at
  // hand are waited for.
  while (readers_->in_flight() > 0) {
    StoreReads(kReadPoll);
    CommitWhenDue();
  }
  // The readers' objects go on the threads that made them.
  readers_.reset();
}

int CCacheWriter::RemoveMissing() {
  if (!list_) return 0;
  const int removed = list_->RemoveRows(known_.UnseenRows());
  if (removed > 0) dirty_ = true;
  return removed;
}

}  // namespace kelo::views::file_list
