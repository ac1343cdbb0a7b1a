// CRecordSink: the devices engine's event sink of the demonstration road.
// A new record gets a record file of its own below the records folder of
// its device; a folder request gets the road's folder for that kind.
//
// A record file is under its name only once it is whole: it is made under
// its birth name beside it (which keeps the name taken meanwhile), given
// its class and committed there, and only then moved into place and opened
// again for the device. Whether the cycle's record as a whole reached the
// file, the parser tells through the record's change event; a record
// counts as filed only then.
//
// Its handlers run on the devices' threads; what became of the records is
// guarded by its mutex.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/base/thread_annotations.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::demo_road {

class CRecordWatch;

// What became of the record of one cycle.
struct RecordOutcome {
  enum class State { kBeingWritten, kWhole, kNotWhole, kNotMade };
  State state = State::kBeingWritten;
  std::string record;  // the record file; empty when none was made
  std::string why;     // for kNotWhole and kNotMade
};

class CRecordSink : public ComObject<IDispatch> {
 public:
  explicit CRecordSink(std::filesystem::path root);

  // False when the engine has no such event source.
  bool Advise(IUnknown* engine);
  void Unadvise();

  // The files of the records filed whole so far, in filing order.
  std::vector<std::string> Filed() const;
  // What became of every cycle's record so far, in the order the cycles
  // began.
  std::vector<RecordOutcome> Outcomes() const;
  // Lets go of the records: their files close once the devices let go too.
  void ReleaseRecords();

  // Takes the record file of a device's next record: today's folder below
  // its records folder (made when missing), named by the time as the frame
  // names record files, "-0", "-1" ... added while the name is taken. The
  // name is taken by its birth file. Empty, with `why` set, when no name
  // can be taken.
  static std::filesystem::path TakeRecordPath(const std::filesystem::path& root,
                                              const kelo::corelib::CKeloStorage& device, std::string* why);
  // What an earlier run cut short below root's records: a record file that
  // was whole before its move is moved into place, every other birth file
  // goes. Before the road's first cycle. Answers how many it moved.
  static int RecoverInterrupted(const std::filesystem::path& root);

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override;

  // From the record's watch: the parser's word on the record of a cycle.
  void OnRecordWritten(std::size_t cycle, bool whole);

 protected:
  ~CRecordSink() override;
  // The connection point hands the sink over as the event interface.
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  void OnNewRecord(DISPPARAMS* params);
  void OnGetFolder(DISPPARAMS* params);
  // A record file born whole at `path` and open for the device; empty, with
  // `why` set, when it cannot be made.
  static kelo::corelib::CKeloStorage BearRecord(const std::filesystem::path& path, std::string* why);
  std::size_t AddOutcome(RecordOutcome outcome);

  const std::filesystem::path root_;
  CComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  mutable kelo::Mutex mutex_;
  std::vector<RecordOutcome> outcomes_ KELO_GUARDED_BY(mutex_);
  std::vector<kelo::corelib::CKeloStorage> records_ KELO_GUARDED_BY(mutex_);
  std::vector<CComPtr<CRecordWatch>> watches_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::demo_road
