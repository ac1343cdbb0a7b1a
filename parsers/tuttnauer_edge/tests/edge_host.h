// The device object as the Edge tests need it: a device storage inside a
// device database (so that program run times have their place), with the
// two named counters; records that come with the device's description
// (information and the four sensors), in memory or as record files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::edge::testing {

inline constexpr const char* kDeviceGuid = "{5D0A8C3E-41B2-4F6A-9C1D-2E7F8A9B0C1D}";
inline constexpr const char* kRecordClass = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";

class CEdgeHost {
 public:
  // With a folder, every record is a record file in it.
  explicit CEdgeHost(std::string folder = {});
  ~CEdgeHost();
  CEdgeHost(const CEdgeHost&) = delete;
  CEdgeHost& operator=(const CEdgeHost&) = delete;

  HRESULT Attach(IParser* parser);
  void Detach();
  HRESULT Feed(const std::string& bytes);
  HRESULT Tick();
  void Advance(ULONGLONG ms) { clock_.Advance(ms); }

  const kelo::corelib::CKeloStorage& Database() const { return database_; }
  const kelo::corelib::CKeloStorage& Device() const { return device_; }
  ULONG GetLinkState() const;
  void SetLastCycle(ULONG cycle) const;
  const std::vector<kelo::corelib::CKeloStorage>& Records() const { return records_; }
  const std::vector<std::string>& RecordFiles() const { return files_; }
  // Lets go of the records, so that their files can be opened again.
  void ReleaseRecords() { records_.clear(); }
  // Runs on the device copy of every new record before the parser gets it.
  void SetRecordPreparer(std::function<void(const kelo::corelib::CKeloStorage& device)> prepare) {
    prepare_record_ = std::move(prepare);
  }
  void OnNewRecord(IDispatch** storage);

 private:
  kelo::parsers::testing::CTestClock clock_;
  std::string folder_;
  kelo::corelib::CKeloStorage database_;
  kelo::corelib::CKeloStorage device_;
  CComPtr<IParser> parser_;
  CComPtr<IUnknown> sink_;
  DWORD cookie_ = 0;
  std::vector<kelo::corelib::CKeloStorage> records_;
  std::vector<std::string> files_;
  std::function<void(const kelo::corelib::CKeloStorage& device)> prepare_record_;
};

// The parser as a COM object of this module.
CComPtr<IParser> MakeEdgeParser();

// Feeds the printout whole, or in two pieces split at `split`, or byte by
// byte (split = npos - 1), then releases the parser; answers the dumps of
// the records.
std::vector<std::string> ReplayEdge(const std::string& printout, std::size_t split);
inline constexpr std::size_t kWhole = std::string::npos;
inline constexpr std::size_t kByteByByte = std::string::npos - 1;

}  // namespace kelo::parsers::edge::testing
