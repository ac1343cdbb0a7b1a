// The disc burner: lists the recorders (optical drives, and disc image files
// named by the caller), prepares the selected one with the sessions already
// on its medium, stages a storage tree over them and writes the whole as a
// new session of ISO 9660 with Joliet names. Status texts, progress and the
// cancel flag are shared with observers on other threads; everything else
// belongs to the one thread that drives the burner.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frame/backup/disc/disc_data.h"
#include "frame/backup/disc/disc_result_texts.h"
#include "platform/base/mutex.h"
#include "platform/stg/storage.h"

struct Iso_Dir;

namespace kelo::backup {

// No progress known.
constexpr USHORT kNoProgress = 0xFFFF;

// done × 100 / count, when done lies within a count above 0; else no
// progress.
USHORT ProgressPercent(ULONG done, ULONG count);

// Whether a staged name is stored in the Joliet tree as it stands: at most
// 64 UTF-16 units, none of them a control character or one of * / : ; ? \.
// The names of earlier sessions are read from that tree, so a staged name
// matches an earlier file exactly when the two are equal, case included.
bool IsJolietName(std::u16string_view name);

class CDiscMaster2 {
 public:
  explicit CDiscMaster2(TextLanguage language = TextLanguage::kEnglish);
  ~CDiscMaster2();
  CDiscMaster2(const CDiscMaster2&) = delete;
  CDiscMaster2& operator=(const CDiscMaster2&) = delete;

  // Starts the burning library; true when it can be used.
  bool Open();
  // Lets go of the prepared disc; the library stays for the process.
  bool Close();
  bool ResetSelection();
  bool IsAvailable() const { return open_; }

  // Rebuilds the recorder list from the optical drives the system has.
  void EnumerateRecorders();
  // A disc image file as a recorder (named by its path), for a backup to
  // an image; capacity_blocks 0 leaves its room to the file system.
  kelo::corelib::CManagedObjectPtr<CDiscData> AddImageRecorder(std::string_view path, LONG capacity_blocks = 0);
  void SelectRecorder(std::string_view name);
  const std::string& GetSelectedRecorder() const { return selected_; }
  const RecorderMap& GetRecorders() const { return recorders_; }
  kelo::corelib::CManagedObjectPtr<CDiscData> FindRecorder(std::string_view name) const;

  // Takes the selected recorder and reads the sessions on its medium.
  bool PrepareDisc();
  // True when the prepared medium can take data; records its free blocks.
  bool CheckMedia();
  // Stages every element of the tree over the earlier sessions: a file
  // replaces the earlier file of its name, a folder merges with the earlier
  // folder of its name.
  bool AddData(IStorage* storage);
  // Writes the staged tree as a new session; false when it failed or was
  // cancelled, the earlier sessions then stay as they were.
  bool Write();
  bool ReleaseDisc();
  // Reads a file of the prepared medium's sessions (path from its root,
  // "/" between names) and hands its bytes to the sink in order; false
  // when it is not there, cannot be read, or the sink refused a block.
  bool ReadBack(const std::string& path, const std::function<bool(const char*, size_t)>& sink);
  // Whether the prepared medium's sessions hold a file or folder at path
  // (as ReadBack names it).
  bool Holds(const std::string& path);

  const std::string& GetLastErrorText() const { return last_error_; }

  std::string PopStatus();
  void PushStatus(const char* text);
  USHORT GetProgress();
  void SetProgress(USHORT percent);
  void ResetProgress() { SetProgress(kNoProgress); }
  bool IsCancelRequested();
  void SetCancel(bool cancel);

 private:
  struct PreparedDisc;

  // Clears the last error text; a failing code leaves its text and gives
  // false.
  bool CheckResult(HRESULT code);
  // The text of the nearest code for a library error, else the library's
  // own message.
  bool FailWithLibraryError(int error, HRESULT fallback);
  bool FailWithLibraryMessage(HRESULT fallback);
  bool CheckImageFile(const CDiscData& record, PreparedDisc& disc);
  bool AddStorageTree(Iso_Dir* directory, IStorage* storage);
  bool AddStorageElement(Iso_Dir* directory, IStorage* storage, const STATSTG& element);
  bool AddStream(Iso_Dir* directory, IStorage* storage, const std::u16string& name);
  bool AddFolder(Iso_Dir* directory, IStorage* storage, const std::u16string& name);
  void WatchWrite(PreparedDisc& disc, bool& cancelled, bool& writing_shown);
  // A staged stream that failed while the writer read it, on its thread.
  void NoteStreamFailure();
  bool TakeStreamFailure();

  TextLanguage language_;
  bool open_ = false;
  RecorderMap recorders_;
  std::string selected_;
  std::string last_error_;
  std::unique_ptr<PreparedDisc> prepared_;

  kelo::Mutex lock_;
  std::deque<std::string> status_ KELO_GUARDED_BY(lock_);
  USHORT progress_ KELO_GUARDED_BY(lock_) = kNoProgress;
  bool cancel_ KELO_GUARDED_BY(lock_) = false;
  bool stream_failed_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::backup
