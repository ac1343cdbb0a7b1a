// The harness every parser's tests stand on: a host that plays the device
// object (a device storage in memory with the information properties parsers
// read; OnNewRecord answered with a new record storage), a transport that
// records what the parser sends, a frozen clock, a replay driver and the
// canonical text dump of a storage tree.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "parsers/framework/testing/cut_schedule.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/parser_interfaces.h"
#include "platform/sys/clock.h"

namespace kelo::parsers::testing {

// A clock that stands still until told; the 32-bit tick count starts close
// below its wrap so that the wrap is crossed by every longer test.
class CTestClock {
 public:
  static constexpr ULONGLONG kStartTicks = 0xFFFF0000ull;
  // 2024-03-01 08:00 UTC.
  static constexpr ULONGLONG kStartUtc = 133536960000000000ull + 288000000000ull;

  CTestClock() : clock_(kStartTicks, kStartUtc), m_override(clock_) {}
  void Advance(ULONGLONG ms) { clock_.Advance(ms); }
  ULONGLONG Now() const { return clock_.MonotonicMilliseconds(); }
  // The transports' time stamp: up-time in hundredths of a second.
  VARIANT TimeStamp() const;

 private:
  mutable kelo::sys::ManualClock clock_;
  kelo::sys::ScopedClockOverride m_override;
};

struct SentItem {
  enum Kind { kSend, kControl } kind;
  CComVariant value;
};

// What the parser's sends and controls reach.
class CTestTransport;

class CTestHost {
 public:
  CTestHost();
  ~CTestHost();
  CTestHost(const CTestHost&) = delete;
  CTestHost& operator=(const CTestHost&) = delete;

  // The device storage and its information section.
  const kelo::corelib::CKeloStorage& Device() const { return m_device; }
  kelo::corelib::CKeloStorage Information() const;
  void SetLinkState(ULONG value);
  ULONG GetLinkState() const;
  void SetWaitTime(LONG seconds);
  void SetParserFlags(ULONG flags);
  // Whether OnNewRecord answers with a record.
  void SetRefuseRecords(bool refuse) { m_refuse = refuse; }
  // Runs on the device copy of every new record before the parser gets it
  // (what the device module writes there: sensors, for one).
  void SetRecordPreparer(std::function<void(const kelo::corelib::CKeloStorage& device)> prepare) { m_prepare = std::move(prepare); }
  // With a folder, every new record is a record file in it, a compound
  // file as the file-system engine makes them; without, it lives in memory.
  void SetRecordFolder(std::string folder) { folder_ = std::move(folder); }

  // Advises the parser's events, describes the device; S_OK when both did.
  HRESULT Attach(IParser* parser);
  void Detach();
  IParser* Parser() const { return parser_.Get(); }
  IUnknown* Transport() const;

  // The parser's calls as the transport makes them.
  HRESULT Feed(const std::string& bytes);
  HRESULT Tick();
  HRESULT RequestEnd();

  const std::vector<kelo::corelib::CKeloStorage>& Records() const { return m_records; }
  const std::vector<std::string>& RecordFiles() const { return m_files; }
  // Lets go of the records, so that their files can be opened again.
  void ReleaseRecords() { m_records.clear(); }
  const std::vector<SentItem>& Sent() const;
  int RecordRequests() const { return m_recordRequests; }
  // Folder answers of the device object: 1 trace, 2 backup, 3 markers.
  CComVariant OnGetFolder(ULONG type) const;

  CTestClock& Clock() { return clock_; }

  // Called by the event sink.
  void OnNewRecord(IDispatch** storage);

 private:
  CTestClock clock_;
  kelo::corelib::CKeloStorage m_device;
  CComPtr<IParser> parser_;
  CComPtr<IUnknown> sink_;
  void* m_sinkObject = nullptr;
  CComPtr<CTestTransport> transport_;
  DWORD cookie_ = 0;
  std::vector<kelo::corelib::CKeloStorage> m_records;
  std::string folder_;
  std::vector<std::string> m_files;
  int m_recordRequests = 0;
  bool m_refuse = false;
  std::function<void(const kelo::corelib::CKeloStorage& device)> m_prepare;
};

// The canonical text of a storage tree: children in name order, properties
// in id order with type and value, streams with their bytes escaped; the
// root's own name is left out.
std::string DumpStorage(const kelo::corelib::CKeloStorage& storage);

// Makes a fresh parser for each replay.
using ParserFactory = std::function<CComPtr<IParser>()>;
// Prepares the device copy of each record of a replay (CTestHost::SetRecordPreparer).
using RecordPreparer = std::function<void(const kelo::corelib::CKeloStorage& device)>;
// Writes what the device module would into the host's device storage (a
// subtype, say) before the parser is attached.
using DevicePreparer = std::function<void(CTestHost& host)>;

enum class ReplayMode { kWhole, kByteByByte, kSplitAt };

struct ReplayResult {
  std::vector<std::string> records;  // dumps of the records, in order
  ULONG linkState = 0;
};

// Feeds the fixture (in one piece, byte by byte, or in two pieces split at
// `split`), with a tick and `tickMs` between pieces, then `finish` (ticks of
// `finishMs` until the cycle has ended by its time-out, or a request).
ReplayResult Replay(const ParserFactory& factory, const std::string& fixture, ReplayMode mode, std::size_t split = 0,
                    ULONGLONG tickMs = 10, ULONGLONG finishMs = 0, const RecordPreparer& prepare = {},
                    const DevicePreparer& device = {});

// Replays whole, byte by byte and split at each of CutPositions; every run must
// give the same records. Answers the records of the whole run, or an
// explanation of the first difference in *difference.
ReplayResult ReplayAllWays(const ParserFactory& factory, const std::string& fixture, std::string* difference,
                           ULONGLONG finishMs = 0, const RecordPreparer& prepare = {});

std::string ReadFixture(const std::string& path);

// A folder for the files of one test, of its own per process (so that test
// programs running at once never share one), empty when made and removed
// with the object, whatever the test did.
class CTestFolder {
 public:
  explicit CTestFolder(const std::string& name);
  ~CTestFolder();
  CTestFolder(const CTestFolder&) = delete;
  CTestFolder& operator=(const CTestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// How a text written to a record stream (UTF-16, little-endian) appears in
// a dump: for finding lines in dumps.
std::string DumpedText(const std::string& ansi);

}  // namespace kelo::parsers::testing
