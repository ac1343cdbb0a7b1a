#include "frame/backup/disc/disc_master.h"

#include <stdint.h>
#include <sys/stat.h>

#include <libisofs/libisofs.h>
#include <libburn/libburn.h>
// The burning library's declarations stand in a namespace of their own under
// C++; the wrappers over both libraries name its types unqualified.
using namespace burn;  // NOLINT(google-build-using-namespace)
#include <libisoburn/libisoburn.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "frame/backup/disc/image_stream.h"
#include "platform/com/task_memory.h"
#include "platform/text/code_page.h"

namespace kelo::backup {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr HRESULT Code(uint32_t value) { return static_cast<HRESULT>(value); }

// The codes whose texts the burner's own findings give.
constexpr HRESULT kUserCancelled = Code(0x8004020D);
constexpr HRESULT kNoDisc = Code(0x8004020F);
constexpr HRESULT kUnusableMedia = Code(0x80040210);
constexpr HRESULT kDeviceMissing = Code(0x80040213);
constexpr HRESULT kWriteFailed = Code(0x80040218);
constexpr HRESULT kDiscFull = Code(0x8004021C);
constexpr HRESULT kBadName = Code(0xC0AAB110);
constexpr HRESULT kStreamUnreadable = Code(0xC0AAB129);
constexpr HRESULT kNoFileSystem = Code(0xC0AAB152);
constexpr HRESULT kImportInconsistent = Code(0xC0AAB153);
constexpr HRESULT kImportReadFailed = Code(0xC0AAB157);

constexpr LONG kBlockBytes = 2048;
constexpr std::chrono::milliseconds kWritePoll{50};
constexpr std::chrono::milliseconds kScanPoll{10};

struct LibraryErrorRow {
  uint32_t error;
  HRESULT code;
};

// The image library's errors by the nearest code of the result texts; an
// error without a row is shown in the library's own words.
// clang-format off
constexpr LibraryErrorRow kLibraryErrors[] = {
    {ISO_CANCELED,             kUserCancelled},
    {ISO_WRONG_ARG_VALUE,      Code(0xC0AAB101)},
    {ISO_NODE_NAME_NOT_UNIQUE, Code(0xC0AAB112)},
    {ISO_NODE_DOESNT_EXIST,    Code(0xC0AAB118)},
    {ISO_FILE_ERROR,           kStreamUnreadable},
    {ISO_FILE_READ_ERROR,      kStreamUnreadable},
    {ISO_FILE_TOO_BIG,         Code(0xC0AAB132)},
    {ISO_RR_NAME_TOO_LONG,     kBadName},
    {ISO_RR_NAME_RESERVED,     kBadName},
    {ISO_NAME_NEEDS_TRANSL,    kBadName},
    {ISO_WRONG_PVD,            kImportInconsistent},
    {ISO_WRONG_ECMA119,        kImportInconsistent},
    {ISO_UNSUPPORTED_ECMA119,  Code(0xC0AAB154)},
    {ISO_UNSUPPORTED_VD,       Code(0xC0AAB154)},
    {ISO_DATA_SOURCE_SORRY,    kImportReadFailed},
    {ISO_DATA_SOURCE_MISHAP,   kImportReadFailed},
    {ISO_DATA_SOURCE_FAILURE,  kImportReadFailed},
    {ISO_DATA_SOURCE_FATAL,    kImportReadFailed},
};
// clang-format on

// The libraries keep their state per process; they are started once and
// kept until it ends. Their messages are queued, never printed: the burner
// turns the ones it needs into its last error text.
bool StartLibraries() {
  static const bool started = [] {
    char message[1024] = {};
    if (isoburn_initialize(message, 0) <= 0) return false;
    if (!isoburn_is_compatible(isoburn_header_version_major, isoburn_header_version_minor,
                               isoburn_header_version_micro, 0)) {
      return false;
    }
    char queue_all[] = "ALL";
    char print_never[] = "NEVER";
    char prefix[] = "";
    burn_msgs_set_severities(queue_all, print_never, prefix);
    iso_set_msgs_severities(queue_all, print_never, prefix);
    // Joliet names arrive as UTF-16 and the storage's names as UTF-8 from
    // them, whatever the process's locale.
    char utf8[] = "UTF-8";
    iso_set_local_charset(utf8, 0);
    // A staged file that cannot be read ends the write: a backup never
    // holds a file whose bytes were made up.
    char sorry[] = "SORRY";
    iso_set_abort_severity(sorry);
    return true;
  }();
  return started;
}

void DiscardLibraryMessages() {
  char never[] = "NEVER";
  int error = 0;
  int os_errno = 0;
  char text[BURN_MSGS_MESSAGE_LEN];
  char severity[80];
  burn_msgs_obtain(never, &error, text, &os_errno, severity);
  int image_id = 0;
  iso_obtain_msgs(never, &error, &image_id, text, severity);
}

struct LibraryMessage {
  int code = 0;
  std::string text;
};

// The messages of severity SORRY or above since the last discard: the image
// library's first, since its failures are what the burning library then
// meets, each queue oldest first.
std::vector<LibraryMessage> TakeLibraryMessages() {
  char sorry[] = "SORRY";
  int code = 0;
  int os_errno = 0;
  int image_id = 0;
  char text[BURN_MSGS_MESSAGE_LEN];
  char severity[80];
  std::vector<LibraryMessage> messages;
  while (iso_obtain_msgs(sorry, &code, &image_id, text, severity) == 1) messages.push_back({code, text});
  while (burn_msgs_obtain(sorry, &code, text, &os_errno, severity) == 1) messages.push_back({code, text});
  return messages;
}

// The nearest code for an error the image library returned or queued (its
// queue names an error by the error's message code).
std::optional<HRESULT> NearestCode(int error) {
  if (error == 0) return std::nullopt;
  for (const LibraryErrorRow& row : kLibraryErrors) {
    const int returned = static_cast<int>(row.error);
    if (returned == error || iso_error_get_code(returned) == error) return row.code;
  }
  return std::nullopt;
}

LONG BlocksOf(off_t bytes) {
  const off_t blocks = std::max<off_t>(bytes, 0) / kBlockBytes;
  return static_cast<LONG>(std::min<off_t>(blocks, 0x7FFFFFFF));
}

// -1 for a file that is not there.
off_t FileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return -1;
  return status.st_size;
}

IsoNode* ChildNamed(IsoDir* directory, const std::string& name) {
  IsoNode* node = nullptr;
  if (iso_dir_get_node(directory, name.c_str(), &node) != 1) return nullptr;
  return node;
}

// The status text of a write phase; null for a phase that shows none.
const char* PhaseText(burn_drive_status phase) {
  switch (phase) {
    case BURN_DRIVE_SPAWNING:
    case BURN_DRIVE_GRABBING:
      return "Initializing hardware...";
    case BURN_DRIVE_FORMATTING:
      return "Formatting media...";
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_LEADIN:
    case BURN_DRIVE_WRITING_PREGAP:
      return "Writing data...";
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
    case BURN_DRIVE_WRITING_SYNC:
      return "Finishing writing operation...";
    default:
      return nullptr;
  }
}

struct TaskName {
  LPOLESTR text = nullptr;
  ~TaskName() { CoTaskMemFree(text); }
};

}  // namespace

USHORT ProgressPercent(ULONG done, ULONG count) {
  if (count == 0 || done > count) return kNoProgress;
  return static_cast<USHORT>(static_cast<ULONGLONG>(done) * 100 / count);
}

bool IsJolietName(std::u16string_view name) {
  constexpr size_t kJolietNameUnits = 64;
  if (name.empty() || name.size() > kJolietNameUnits) return false;
  constexpr std::u16string_view kRefused = u"*/:;?\\";
  return std::none_of(name.begin(), name.end(),
                      [&](char16_t unit) { return unit < 0x20 || kRefused.find(unit) != std::u16string_view::npos; });
}

// The acquired drive with the image of the sessions on its medium.
struct CDiscMaster2::PreparedDisc {
  burn_drive_info* infos = nullptr;
  burn_drive* drive = nullptr;
  IsoImage* image = nullptr;
  bool written = false;

  PreparedDisc() = default;
  PreparedDisc(const PreparedDisc&) = delete;
  PreparedDisc& operator=(const PreparedDisc&) = delete;
  ~PreparedDisc() {
    if (image != nullptr) iso_image_unref(image);
    if (drive != nullptr) isoburn_drive_release(drive, 0);
    if (infos != nullptr) burn_drive_info_free(infos);
  }
};

CDiscMaster2::CDiscMaster2(TextLanguage language) : language_(language) {}

CDiscMaster2::~CDiscMaster2() { Close(); }

bool CDiscMaster2::Open() {
  open_ = StartLibraries();
  return open_;
}

bool CDiscMaster2::Close() {
  ReleaseDisc();
  open_ = false;
  return true;
}

bool CDiscMaster2::ResetSelection() {
  selected_.clear();
  return true;
}

void CDiscMaster2::EnumerateRecorders() {
  recorders_.clear();
  if (!open_) return;
  // The scan must not meet a drive this burner holds.
  ReleaseDisc();
  burn_drive_info* infos = nullptr;
  unsigned int count = 0;
  // The scan runs on a thread of the library, which fills both answers
  // when it ends; it is asked again until then.
  int scanned = 0;
  while ((scanned = burn_drive_scan(&infos, &count)) == 0) std::this_thread::sleep_for(kScanPoll);
  if (scanned < 0) return;
  for (unsigned int index = 0; index < count; ++index) {
    char address[BURN_DRIVE_ADR_LEN] = {};
    if (burn_drive_get_adr(&infos[index], address) <= 0 || address[0] == '\0') continue;
    auto record = MakeManaged<CDiscData>();
    record->SetName(address);
    record->SetDevicePath(address);
    record->SetUniqueId(address);
    record->SetVendor(infos[index].vendor);
    record->SetProduct(infos[index].product);
    record->SetRevision(infos[index].revision);
    int profile_count = 0;
    int profiles[64] = {};
    char current[64] = {};
    if (burn_drive_get_all_profiles(infos[index].drive, &profile_count, profiles, current) > 0) {
      for (int p = 0; p < profile_count && p < 64; ++p) record->AddMediaKinds(MediaKindsOfProfile(profiles[p]));
    }
    recorders_[record->GetName()] = record;
  }
  // The drives stay unlocked for other programs until one is prepared.
  for (unsigned int index = 0; index < count; ++index) burn_drive_info_forget(&infos[index], 0);
  burn_drive_info_free(infos);
}

CManagedObjectPtr<CDiscData> CDiscMaster2::AddImageRecorder(std::string_view path, LONG capacity_blocks) {
  auto record = MakeManaged<CDiscData>();
  record->SetName(path);
  record->SetDevicePath("stdio:" + record->GetName());
  record->SetUniqueId(record->GetDevicePath());
  record->SetProduct("Disc image");
  // A file holds what any of the media would.
  record->SetMediaKinds(kMediaCd | kMediaDvd | kMediaDvdDualLayer);
  record->SetKind(RecorderKind::kImageFile);
  record->SetCapacityBlocks(capacity_blocks);
  recorders_[record->GetName()] = record;
  return record;
}

void CDiscMaster2::SelectRecorder(std::string_view name) { selected_ = TrimmedText(name); }

CManagedObjectPtr<CDiscData> CDiscMaster2::FindRecorder(std::string_view name) const {
  const auto found = recorders_.find(std::string(name));
  if (found == recorders_.end()) return nullptr;
  return found->second;
}

bool CDiscMaster2::CheckResult(HRESULT code) {
  last_error_.clear();
  if (code >= 0) return true;
  last_error_ = LookupImageResultText(code, language_);
  return false;
}

// The error itself, else the first queued message that has a code of its
// own, else the newest message's words, else the library's text for the
// error, else the fallback.
bool CDiscMaster2::FailWithLibraryError(int error, HRESULT fallback) {
  const std::vector<LibraryMessage> messages = TakeLibraryMessages();
  if (const std::optional<HRESULT> code = NearestCode(error)) return CheckResult(*code);
  for (const LibraryMessage& message : messages) {
    if (const std::optional<HRESULT> code = NearestCode(message.code)) return CheckResult(*code);
  }
  if (!messages.empty() && !messages.back().text.empty()) {
    last_error_ = messages.back().text;
    return false;
  }
  if (error < 0) {
    last_error_ = iso_error_to_msg(error);
    if (!last_error_.empty()) return false;
  }
  return CheckResult(fallback);
}

bool CDiscMaster2::FailWithLibraryMessage(HRESULT fallback) { return FailWithLibraryError(0, fallback); }

// An image file that holds anything but sessions is never written over,
// and one cut short of its last session is never continued past its end.
bool CDiscMaster2::CheckImageFile(const CDiscData& record, PreparedDisc& disc) {
  const off_t size = FileSize(record.GetName());
  const burn_disc_status status = isoburn_disc_get_status(disc.drive);
  if (status == BURN_DISC_BLANK) return size > 0 ? CheckResult(kNoFileSystem) : true;
  int start = 0;
  int blocks = 0;
  if (isoburn_disc_get_msc1(disc.drive, &start) <= 0 ||
      isoburn_read_iso_head(disc.drive, start, &blocks, nullptr, 0) <= 0) {
    return CheckResult(kImportInconsistent);
  }
  if ((static_cast<off_t>(start) + blocks) * kBlockBytes > size) return CheckResult(kImportReadFailed);
  return true;
}

bool CDiscMaster2::PrepareDisc() {
  ReleaseDisc();
  const CManagedObjectPtr<CDiscData> record = FindRecorder(selected_);
  if (!record || !open_) return false;
  DiscardLibraryMessages();
  auto disc = std::make_unique<PreparedDisc>();
  std::string address = record->GetDevicePath();
  const int load_tray = record->GetKind() == RecorderKind::kOpticalDrive ? 1 : 0;
  if (isoburn_drive_aquire(&disc->infos, address.data(), load_tray) <= 0) {
    disc->infos = nullptr;
    return FailWithLibraryMessage(kDeviceMissing);
  }
  disc->drive = disc->infos[0].drive;
  switch (isoburn_disc_get_status(disc->drive)) {
    case BURN_DISC_BLANK:
    case BURN_DISC_APPENDABLE:
    case BURN_DISC_FULL:
      break;
    case BURN_DISC_EMPTY:
      return CheckResult(kNoDisc);
    default:
      return CheckResult(kUnusableMedia);
  }
  if (record->GetKind() == RecorderKind::kImageFile && !CheckImageFile(*record, *disc)) return false;
  isoburn_read_opts* options = nullptr;
  if (isoburn_ropt_new(&options, 0) <= 0) return CheckResult(E_OUTOFMEMORY);
  // The earlier sessions are read by their Joliet names, the names this
  // burner writes and compares.
  isoburn_ropt_set_extensions(options, isoburn_ropt_norock | isoburn_ropt_noiso1999 | isoburn_ropt_noaaip |
                                           isoburn_ropt_noacl | isoburn_ropt_noea);
  const int read = isoburn_read_image(disc->drive, options, &disc->image);
  isoburn_ropt_destroy(&options, 0);
  if (read <= 0) {
    disc->image = nullptr;
    return FailWithLibraryError(read, kImportInconsistent);
  }
  prepared_ = std::move(disc);
  return CheckResult(S_OK);
}

bool CDiscMaster2::CheckMedia() {
  const CManagedObjectPtr<CDiscData> record = FindRecorder(selected_);
  if (!record || !prepared_) return false;
  burn_drive* drive = prepared_->drive;
  const burn_disc_status status = isoburn_disc_get_status(drive);
  if (status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE) {
    record->SetFreeBlocks(0);
    return CheckResult(status == BURN_DISC_FULL ? kDiscFull : kUnusableMedia);
  }
  LONG free_blocks = BlocksOf(isoburn_disc_available_space(drive, nullptr));
  if (record->GetCapacityBlocks() > 0) {
    int start = 0;
    int next_writable = 0;
    if (isoburn_disc_track_lba_nwa(drive, nullptr, 0, &start, &next_writable) == 1) {
      free_blocks = std::min(free_blocks, std::max<LONG>(record->GetCapacityBlocks() - next_writable, 0));
    }
  }
  record->SetFreeBlocks(free_blocks);
  return CheckResult(free_blocks > 0 ? S_OK : kDiscFull);
}

bool CDiscMaster2::AddData(IStorage* storage) {
  if (!FindRecorder(selected_) || !prepared_ || prepared_->written || storage == nullptr) return false;
  DiscardLibraryMessages();
  return AddStorageTree(iso_image_get_root(prepared_->image), storage);
}

bool CDiscMaster2::AddStorageTree(IsoDir* directory, IStorage* storage) {
  CComPtr<IEnumSTATSTG> elements;
  if (!CheckResult(storage->EnumElements(0, nullptr, 0, &elements))) return false;
  // An enumerator may hand out its position as an earlier walk left it.
  if (!CheckResult(elements->Reset())) return false;
  for (;;) {
    STATSTG element{};
    ULONG fetched = 0;
    if (elements->Next(1, &element, &fetched) != S_OK || fetched != 1) return true;
    TaskName name{element.pwcsName};
    if (!AddStorageElement(directory, storage, element)) return false;
  }
}

bool CDiscMaster2::AddStorageElement(IsoDir* directory, IStorage* storage, const STATSTG& element) {
  const std::u16string name = element.pwcsName != nullptr ? std::u16string(element.pwcsName) : std::u16string();
  if (!IsJolietName(name)) return CheckResult(kBadName);
  switch (element.type) {
    case STGTY_STORAGE:
      return AddFolder(directory, storage, name);
    case STGTY_STREAM:
      return AddStream(directory, storage, name);
    default:
      return CheckResult(E_INVALIDARG);
  }
}

bool CDiscMaster2::AddFolder(IsoDir* directory, IStorage* storage, const std::u16string& name) {
  CComPtr<IStorage> child;
  HRESULT opened = storage->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_NONE, nullptr, 0, &child);
  if (FAILED(opened)) {
    opened = storage->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child);
  }
  if (!CheckResult(opened)) return false;
  const std::string utf8 = text::Utf16ToUtf8(name);
  IsoNode* existing = ChildNamed(directory, utf8);
  if (existing != nullptr && iso_node_get_type(existing) == LIBISO_DIR) {
    return AddStorageTree(reinterpret_cast<IsoDir*>(existing), child);
  }
  IsoDir* created = nullptr;
  const int added = iso_image_add_new_dir(prepared_->image, directory, utf8.c_str(), &created);
  if (added < 0) return FailWithLibraryError(added, kWriteFailed);
  return AddStorageTree(created, child);
}

bool CDiscMaster2::AddStream(IsoDir* directory, IStorage* storage, const std::u16string& name) {
  CComPtr<IStream> stream;
  if (!CheckResult(storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
    return false;
  }
  STATSTG status{};
  if (!CheckResult(stream->Stat(&status, STATFLAG_NONAME))) return false;
  IsoStream* content = MakeImageStream(
      stream, status.cbSize.QuadPart, {[this] { return IsCancelRequested(); }, [this] { NoteStreamFailure(); }});
  if (content == nullptr) return CheckResult(E_OUTOFMEMORY);
  const std::string utf8 = text::Utf16ToUtf8(name);
  // The earlier file of the name is kept aside until the new one is in.
  IsoNode* earlier = ChildNamed(directory, utf8);
  if (earlier != nullptr) iso_node_take(earlier);
  const int added = iso_image_add_new_file(prepared_->image, directory, utf8.c_str(), content, nullptr);
  if (added >= 0) {
    if (earlier != nullptr) iso_node_unref(earlier);
    return CheckResult(S_OK);
  }
  iso_stream_unref(content);
  FailWithLibraryError(added, kWriteFailed);
  if (earlier == nullptr) return false;
  const std::string failure = last_error_;
  if (iso_dir_add_node(directory, earlier, ISO_REPLACE_NEVER) < 0) {
    iso_node_unref(earlier);
    return false;
  }
  last_error_ = failure;
  return true;
}

bool CDiscMaster2::Write() {
  if (!FindRecorder(selected_) || !prepared_ || prepared_->written) return false;
  PushStatus("Validating media...");
  DiscardLibraryMessages();
  TakeStreamFailure();
  isoburn_imgen_opts* options = nullptr;
  if (isoburn_igopt_new(&options, 0) <= 0) return CheckResult(E_OUTOFMEMORY);
  isoburn_igopt_set_extensions(options, isoburn_igopt_joliet);
  isoburn_igopt_set_level(options, 3);
  // Joliet names as they were staged: no version suffix, no added dot.
  int relaxed = 0;
  isoburn_igopt_get_relaxed(options, &relaxed);
  isoburn_igopt_set_relaxed(options, relaxed | isoburn_igopt_only_iso_versions | isoburn_igopt_no_j_force_dots);
  burn_disc* disc = nullptr;
  if (isoburn_prepare_disc(prepared_->drive, &disc, options) <= 0) {
    isoburn_igopt_destroy(&options, 0);
    return FailWithLibraryMessage(kWriteFailed);
  }
  burn_write_opts* write_options = burn_write_opts_new(prepared_->drive);
  burn_write_opts_set_perform_opc(write_options, 0);
  // The medium stays open for the next backup's session.
  burn_write_opts_set_multi(write_options, 1);
  burn_write_opts_set_underrun_proof(write_options, 1);
  isoburn_disc_write(write_options, disc);
  bool cancelled = false;
  bool writing_shown = false;
  WatchWrite(*prepared_, cancelled, writing_shown);
  const bool wrote_well = isoburn_drive_wrote_well(prepared_->drive) == 1;
  if (wrote_well) {
    isoburn_sync_after_write(prepared_->drive, nullptr, 0);
  } else {
    isoburn_cancel_prepared_write(prepared_->drive, nullptr, 0);
  }
  burn_write_opts_free(write_options);
  burn_disc_free(disc);
  isoburn_igopt_destroy(&options, 0);
  prepared_->written = true;
  if (cancelled) return CheckResult(kUserCancelled);
  if (TakeStreamFailure()) return CheckResult(kStreamUnreadable);
  if (!wrote_well) return FailWithLibraryMessage(kWriteFailed);
  // Until now the earlier sessions are what the medium shows.
  if (isoburn_activate_session(prepared_->drive) <= 0) return FailWithLibraryMessage(kWriteFailed);
  // A write shorter than one look at the drive still had its phase.
  if (!writing_shown) PushStatus("Writing data...");
  SetProgress(100);
  PushStatus("Write has completed!");
  return CheckResult(S_OK);
}

void CDiscMaster2::WatchWrite(PreparedDisc& disc, bool& cancelled, bool& writing_shown) {
  const char* shown = nullptr;
  for (;;) {
    burn_progress progress{};
    const burn_drive_status phase = burn_drive_get_status(disc.drive, &progress);
    if (phase == BURN_DRIVE_IDLE) return;
    // The staged streams stop delivering on cancel, which ends the
    // image's generation and with it the write short of complete. The
    // drive itself is never cancelled: after that, the library's next
    // writes in the process could end at once, leaving an image of its
    // head alone while reporting success.
    if (!cancelled && IsCancelRequested()) cancelled = true;
    const char* text = PhaseText(phase);
    const bool writing = phase == BURN_DRIVE_WRITING;
    if (text != nullptr && text != shown && (!writing || !writing_shown)) PushStatus(text);
    if (text != nullptr) shown = text;
    if (writing) {
      writing_shown = true;
      const USHORT percent = ProgressPercent(static_cast<ULONG>(std::max(progress.sector, 0)),
                                             static_cast<ULONG>(std::max(progress.sectors, 0)));
      if (percent != kNoProgress) SetProgress(percent);
    }
    std::this_thread::sleep_for(kWritePoll);
  }
}

bool CDiscMaster2::ReadBack(const std::string& path, const std::function<bool(const char*, size_t)>& sink) {
  if (!prepared_ || prepared_->written) return false;
  IsoNode* node = nullptr;
  if (iso_tree_path_to_node(prepared_->image, path.c_str(), &node) != 1 || node == nullptr ||
      iso_node_get_type(node) != LIBISO_FILE) {
    return false;
  }
  IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
  // A size other than the one the session records is no faithful copy.
  if (stream == nullptr || iso_stream_open(stream) != 1) return false;
  std::vector<char> block(64 * 1024);
  bool read_well = true;
  for (int got = 0; read_well && (got = iso_stream_read(stream, block.data(), block.size())) != 0;) {
    read_well = got > 0 && sink(block.data(), static_cast<size_t>(got));
  }
  iso_stream_close(stream);
  return read_well;
}

bool CDiscMaster2::Holds(const std::string& path) {
  if (!prepared_ || prepared_->written) return false;
  IsoNode* node = nullptr;
  return iso_tree_path_to_node(prepared_->image, path.c_str(), &node) == 1 && node != nullptr;
}

bool CDiscMaster2::ReleaseDisc() {
  prepared_.reset();
  return true;
}

std::string CDiscMaster2::PopStatus() {
  kelo::MutexLock hold(lock_);
  if (status_.empty()) return {};
  std::string text = std::move(status_.front());
  status_.pop_front();
  return text;
}

void CDiscMaster2::PushStatus(const char* text) {
  if (text == nullptr) return;
  kelo::MutexLock hold(lock_);
  status_.emplace_back(text);
}

USHORT CDiscMaster2::GetProgress() {
  kelo::MutexLock hold(lock_);
  return progress_;
}

void CDiscMaster2::SetProgress(USHORT percent) {
  kelo::MutexLock hold(lock_);
  progress_ = percent;
}

void CDiscMaster2::NoteStreamFailure() {
  kelo::MutexLock hold(lock_);
  stream_failed_ = true;
}

bool CDiscMaster2::TakeStreamFailure() {
  kelo::MutexLock hold(lock_);
  return std::exchange(stream_failed_, false);
}

bool CDiscMaster2::IsCancelRequested() {
  kelo::MutexLock hold(lock_);
  return cancel_;
}

void CDiscMaster2::SetCancel(bool cancel) {
  kelo::MutexLock hold(lock_);
  cancel_ = cancel;
}

}  // namespace kelo::backup
