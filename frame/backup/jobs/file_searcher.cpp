#include "frame/backup/jobs/file_searcher.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace kelo::backup {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 4> kCreateList = {
    "CREATE TABLE IF NOT EXISTS List(Source TEXT PRIMARY KEY UNIQUE,Extention TEXT,CreationTime INTEGER,"
    "Size INTEGER,DeviceId TEXT,Filename TEXT,Processed INTEGER)",
    "CREATE INDEX IF NOT EXISTS IdxDeviceId ON List ( DeviceId )",
    "CREATE INDEX IF NOT EXISTS IdxFilename ON List ( Filename )",
    "CREATE INDEX IF NOT EXISTS IdxExtention ON List ( Extention )"};
constexpr std::array<const char*, 2> kCreateProcessed = {
    "CREATE TABLE IF NOT EXISTS Processed(Target TEXT PRIMARY KEY UNIQUE,Source TEXT)",
    "CREATE INDEX IF NOT EXISTS IdxSource ON Processed ( Source )"};
// rowid keeps files of the same time in the order the walk met them.
constexpr char kCreateCache[] =
    "CREATE TEMP TABLE Cache AS SELECT * FROM List WHERE Processed = 0 ORDER BY CreationTime";
constexpr char kCacheRows[] = "SELECT Source FROM Cache ORDER BY CreationTime, rowid";
constexpr char kProcessedRows[] = "SELECT Source, Target FROM Processed ORDER BY rowid";
// Marks between two commits of the list.
constexpr std::int64_t kMarksPerCommit = 1000;
// The statements made once and used for every file.
constexpr char kInsertFile[] =
    "INSERT INTO List(Source, Extention, CreationTime, Size, DeviceId, Filename, Processed) "
    "VALUES(?, ?, ?, ?, ?, ?, 0)";
constexpr char kTargetOfSource[] = "SELECT Target FROM Processed WHERE Source = ?";
constexpr char kCreationTimeOfSource[] = "SELECT CreationTime FROM List WHERE Source = ?";
constexpr char kRecordOfSource[] = "SELECT DeviceId, Filename FROM List WHERE Source = ?";
constexpr char kCompanionOfRecord[] =
    "SELECT Source FROM List WHERE DeviceId = ? AND Filename = ? AND Extention = ? ORDER BY rowid";
// A target already there keeps its row: the insert is refused by the key.
constexpr char kInsertTarget[] = "INSERT INTO Processed(Target) VALUES(?)";
constexpr char kSetSourceOfTarget[] = "UPDATE Processed SET Source = ? WHERE Target = ?";
constexpr char kMarkSource[] = "UPDATE List SET Processed = 1 WHERE Source = ?";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string ExtensionOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

std::string TitleOf(const std::string& path) { return fs::path(path).stem().string(); }

std::string Text(const qmt::ColumnValuePtr& value) {
  if (value == nullptr || value->kind() != qmt::ColumnValue::Kind::kText) return {};
  return value->text();
}

std::int64_t Integer(const qmt::ColumnValuePtr& value) {
  if (value == nullptr || value->kind() != qmt::ColumnValue::Kind::kInteger) return 0;
  return value->integer();
}

// The earlier of the birth and the last change of the contents; a file
// system that keeps no birth time gives the latter alone.
bool ReadDateAndSize(const std::string& path, std::time_t* date, std::int64_t* size) {
  struct statx status = {};
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MTIME | STATX_BTIME | STATX_SIZE, &status) != 0)
    return false;
  std::time_t earliest = static_cast<std::time_t>(status.stx_mtime.tv_sec);
  if ((status.stx_mask & STATX_BTIME) != 0)
    earliest = std::min(earliest, static_cast<std::time_t>(status.stx_btime.tv_sec));
  *date = earliest;
  *size = static_cast<std::int64_t>(status.stx_size);
  return true;
}

constexpr char kListFolderPrefix[] = "kelo-backup-";
// Tries at a new folder when another run removed the one just made.
constexpr int kFolderTries = 3;

fs::path TemporaryFolder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  return error ? fs::path("/tmp") : base;
}

// The folder open and locked, or -1 when another run holds its lock or it
// cannot be opened. The run that owns a list folder holds its lock for as
// long as it lives; the system lets go of it when the run ends in whatever
// way.
int LockFolder(const fs::path& folder) {
  const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (opened < 0) return -1;
  if (flock(opened, LOCK_EX | LOCK_NB) == 0) return opened;
  close(opened);
  return -1;
}

// A folder of the user's own (mkdtemp makes it 0700), held locked in
// owner; empty when none could be made.
fs::path MakePrivateFolder(int* owner) {
  for (int attempt = 0; attempt < kFolderTries; ++attempt) {
    std::string name = (TemporaryFolder() / (std::string(kListFolderPrefix) + "XXXXXX")).string();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    // Until it is locked, another run's clean-up may take the new folder
    // for one of an ended run: one that went meanwhile is made anew.
    *owner = LockFolder(buffer.data());
    struct stat status = {};
    if (*owner >= 0 && fstat(*owner, &status) == 0 && status.st_nlink > 0) return fs::path(buffer.data());
    if (*owner >= 0) close(*owner);
    *owner = -1;
  }
  return {};
}

bool CreatePrivateFile(const fs::path& path) {
  const int file = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (file < 0) return false;
  return close(file) == 0;
}

}  // namespace

void RemoveListsOfEndedRuns() {
  std::error_code error;
  for (fs::directory_iterator entry(TemporaryFolder(), error), end; !error && entry != end; entry.increment(error)) {
    const fs::path folder = entry->path();
    struct stat status = {};
    if (folder.filename().string().rfind(kListFolderPrefix, 0) != 0) continue;
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) continue;
    const int owner = LockFolder(folder);
    if (owner < 0) continue;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    close(owner);
  }
}

std::string DeviceIdOfPath(const std::string& path) {
  const std::size_t open = path.rfind('{');
  if (open == std::string::npos) return {};
  const std::string tail = path.substr(open);
  const std::size_t close = tail.rfind('}');
  return close == std::string::npos ? tail : tail.substr(0, close + 1);
}

CRazuFileSearcher::CRazuFileSearcher()
    : database_(std::make_shared<qmt::DatabaseSqLite>()),
      iterator_(std::make_shared<qmt::SignaledDirectoryIterator>()) {}

CRazuFileSearcher::~CRazuFileSearcher() {
  Stop();
  RemoveList();
}

void CRazuFileSearcher::RemoveList() {
  cache_rows_.reset();
  processed_rows_.reset();
  statements_.clear();
  // The list goes with the run: uncommitted marks go with it.
  marking_open_ = false;
  marks_uncommitted_ = 0;
  (void)database_->Close();
  if (private_folder_.empty()) return;
  std::error_code error;
  fs::remove_all(private_folder_, error);
  private_folder_.clear();
  list_path_.clear();
  if (owner_lock_ >= 0) close(owner_lock_);
  owner_lock_ = -1;
}

void CRazuFileSearcher::SetTimeRange(std::time_t from, std::time_t to) {
  from_ = from;
  to_ = to;
}

bool CRazuFileSearcher::SetRoot(const std::string& folder) {
  if (folder.empty() || IsRunning()) return false;
  iterator_->SetRoot(folder);
  RemoveList();
  RemoveListsOfEndedRuns();
  private_folder_ = MakePrivateFolder(&owner_lock_);
  if (private_folder_.empty()) return false;
  const fs::path list = private_folder_ / "files.db";
  if (!CreatePrivateFile(list)) return false;
  list_path_ = list.string();
  database_->SetPath(list_path_);
  return true;
}

bool CRazuFileSearcher::Execute(const char* sql) { return database_->Execute(sql); }

bool CRazuFileSearcher::InitThread() {
  if (list_path_.empty() || !iterator_->Connect(*this) || !database_->Open()) return false;
  // The list is a working file of this run, deleted with it: a crash
  // loses nothing a new run would not find again, so its commits need not
  // reach the disk nor keep a journal file beside it, only reach the file
  // (where other readers see each of them).
  (void)Execute("PRAGMA synchronous = OFF");
  (void)Execute("PRAGMA journal_mode = MEMORY");
  (void)Execute("DROP TABLE IF EXISTS List");
  if (!Execute("BEGIN")) return false;
  return std::all_of(kCreateList.begin(), kCreateList.end(), [this](const char* sql) { return Execute(sql); });
}

void CRazuFileSearcher::Run() { (void)iterator_->Run(); }

bool CRazuFileSearcher::ExitThread() {
  (void)DisconnectAll();
  return Execute("COMMIT");
}

bool CRazuFileSearcher::OnDirectory(const std::string& /*path*/) { return !IsStopSignaled(); }

bool CRazuFileSearcher::OnFile(const std::string& path) {
  const std::string extension = Lower(ExtensionOf(path));
  if (extension == kRecordExtension) AddFile(path, kRecordExtension);
  if (extension == kPrintoutExtension) AddFile(path, kPrintoutExtension);
  return !IsStopSignaled();
}

void CRazuFileSearcher::AddFile(const std::string& path, const char* extension) {
  std::time_t date = 0;
  std::int64_t size = 0;
  if (!ReadDateAndSize(path, &date, &size) || date < from_ || date > to_) return;
  qmt::StatementPtr insert = Reused(kInsertFile);
  if (insert == nullptr) return;
  const std::string device_id = DeviceIdOfPath(path);
  const std::string file_name = "_" + TitleOf(path);
  // A path already listed is refused by the key; the walk goes on.
  if (insert->BindText(1, path.c_str()) && insert->BindText(2, extension) && insert->BindInt64(3, date) &&
      insert->BindInt64(4, size) && insert->BindText(5, device_id.c_str()) && insert->BindText(6, file_name.c_str()))
    (void)insert->Step();
}

bool CRazuFileSearcher::PrepareCache() {
  cache_rows_.reset();
  processed_rows_.reset();
  ResetReused();
  (void)Execute("DROP TABLE IF EXISTS Cache");
  if (!Execute(kCreateCache)) return false;
  (void)Execute("DROP TABLE IF EXISTS Processed");
  if (!std::all_of(kCreateProcessed.begin(), kCreateProcessed.end(),
                   [this](const char* sql) { return Execute(sql); }))
    return false;
  cache_rows_ = database_->Prepare(kCacheRows);
  return cache_rows_ != nullptr;
}

namespace {

std::int64_t CountOf(qmt::DatabaseSqLite& database, const char* sql) {
  qmt::StatementPtr count = database.Prepare(sql);
  if (count == nullptr || count->Step() != qmt::Statement::kStepRow) return 0;
  return Integer(count->GetColumn(0));
}

}  // namespace

qmt::StatementPtr CRazuFileSearcher::Reused(const char* sql) {
  qmt::StatementPtr& statement = statements_[sql];
  if (statement == nullptr || !statement->Reset()) statement = database_->Prepare(sql);
  return statement;
}

void CRazuFileSearcher::ResetReused() {
  for (auto& [sql, statement] : statements_) {
    if (statement != nullptr) (void)statement->Reset();
  }
}

std::vector<qmt::ColumnValuePtr> CRazuFileSearcher::FirstRow(const char* sql, const std::vector<std::string>& texts,
                                                             int columns) {
  qmt::StatementPtr query = Reused(sql);
  if (query == nullptr) return {};
  for (size_t index = 0; index < texts.size(); ++index) {
    if (!query->BindText(static_cast<int>(index) + 1, texts[index].c_str())) return {};
  }
  std::vector<qmt::ColumnValuePtr> row;
  if (query->Step() == qmt::Statement::kStepRow) {
    for (int column = 0; column < columns; ++column) row.push_back(query->GetColumn(column));
  }
  // A statement left on a row would hold its table against the next pass's drop.
  (void)query->Reset();
  return row;
}

std::int64_t CRazuFileSearcher::GetCacheCount() { return CountOf(*database_, "SELECT COUNT( * ) FROM Cache"); }

bool CRazuFileSearcher::NextCacheSource(std::string* source) {
  if (cache_rows_ == nullptr || cache_rows_->Step() != qmt::Statement::kStepRow) return false;
  *source = Text(cache_rows_->GetColumn(0));
  return true;
}

std::int64_t CRazuFileSearcher::GetProcessedCount() {
  return CountOf(*database_, "SELECT COUNT( * ) FROM Processed");
}

bool CRazuFileSearcher::RewindProcessed() {
  processed_rows_ = database_->Prepare(kProcessedRows);
  return processed_rows_ != nullptr;
}

bool CRazuFileSearcher::NextProcessed(std::string* source, std::string* target) {
  if (processed_rows_ == nullptr && !RewindProcessed()) return false;
  if (processed_rows_->Step() != qmt::Statement::kStepRow) return false;
  *source = Text(processed_rows_->GetColumn(0));
  *target = Text(processed_rows_->GetColumn(1));
  return true;
}

std::int64_t CRazuFileSearcher::GetRemainingCount() {
  return CountOf(*database_, "SELECT COUNT( * ) FROM List WHERE Processed = 0");
}

bool CRazuFileSearcher::IsProcessed(const std::string& source) {
  const auto row = FirstRow(kTargetOfSource, {source}, 1);
  return !row.empty() && !Text(row[0]).empty();
}

std::time_t CRazuFileSearcher::GetCreationTime(const std::string& source) {
  const auto row = FirstRow(kCreationTimeOfSource, {source}, 1);
  return row.empty() ? 0 : static_cast<std::time_t>(Integer(row[0]));
}

std::string CRazuFileSearcher::GetCompanion(const std::string& source) {
  // The path's own extension, as written: an upper-case one has no companion.
  const std::string own = ExtensionOf(source);
  const char* other = own == kRecordExtension ? kPrintoutExtension : own == kPrintoutExtension ? kRecordExtension : nullptr;
  if (other == nullptr) return {};
  const auto record = FirstRow(kRecordOfSource, {source}, 2);
  if (record.empty()) return {};
  const auto companion = FirstRow(kCompanionOfRecord, {Text(record[0]), Text(record[1]), other}, 1);
  return companion.empty() ? std::string() : Text(companion[0]);
}

bool CRazuFileSearcher::MarkProcessed(const std::string& source, const std::string& target) {
  qmt::StatementPtr insert = Reused(kInsertTarget);
  if (insert != nullptr && insert->BindText(1, target.c_str())) (void)insert->Step();
  qmt::StatementPtr update = Reused(kSetSourceOfTarget);
  const bool updated = update != nullptr && update->BindText(1, source.c_str()) &&
                       update->BindText(2, target.c_str()) && update->Step() == qmt::Statement::kStepDone;
  qmt::StatementPtr mark = Reused(kMarkSource);
  if (mark != nullptr && mark->BindText(1, source.c_str())) (void)mark->Step();
  return updated;
}

bool CRazuFileSearcher::MarkAllProcessed(const std::vector<std::pair<std::string, std::string>>& copies) {
  // Without a transaction (BEGIN refused) every mark is still made, each
  // committed alone.
  if (!marking_open_) marking_open_ = Execute("BEGIN");
  bool marked = true;
  for (const auto& [source, target] : copies) marked = MarkProcessed(source, target) && marked;
  marks_uncommitted_ += static_cast<std::int64_t>(copies.size());
  if (marks_uncommitted_ >= kMarksPerCommit) (void)EndMarking();
  return marked;
}

bool CRazuFileSearcher::EndMarking() {
  if (!marking_open_) return true;
  if (!Execute("COMMIT")) return false;
  marking_open_ = false;
  marks_uncommitted_ = 0;
  return true;
}

}  // namespace kelo::backup
