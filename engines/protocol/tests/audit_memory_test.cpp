// The audit trail stays open for a whole session: what it keeps in memory
// must not grow with the entries appended to it or read from it. Measured
// by the allocator's count of live bytes, which the sanitizer build keeps
// too (its quarantine holds freed blocks, which are not counted).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/stg/testing/live_heap.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/protocol_texts.h"
#include "engines/protocol/tests/fake_session.h"
#include "store/kelo_store_protocols.h"

namespace {

using kelo::corelib::CKeloStorage;
using kelo::protocol::CComEngineProtocol;
using kelo::stg::testing::LiveHeapBytes;
using kelo::store::CKeloStoreProtocol;

namespace fs = std::filesystem;

// Bytes a session may keep per entry appended or read. The tables of the
// file (one entry of the allocation table per sector, one of the small
// streams' table per 64 bytes of them) grow with it; everything else the
// file held in memory for an entry, 6.8 KB of it, goes once it is written.
constexpr long kBytesPerEntry = 256;
constexpr ULONG kFirst = 1000;
constexpr ULONG kLast = 20000;

class AuditMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kelo::protocol::InstallProtocolStoreManager();
    // Each append commits and waits for the disk; in memory the waits cost
    // nothing, and what is measured is the same.
    std::string pattern = (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/kelo_audit_memory_XXXXXX");
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
    session_ = MakeComObject<FakeSession>("Ann");
    Open();
  }
  void TearDown() override {
    engine_.Release();
    fs::remove_all(dir_);
  }

  // A new engine over the file, as a new session opens it.
  void Open() {
    engine_.Release();
    engine_ = MakeComObject<CComEngineProtocol>();
    ASSERT_EQ(engine_->Open(CComVariant((dir_ / "audit.vpl").c_str())), S_OK);
  }
  void Read(ULONG from, ULONG to) {
    for (ULONG index = from; index < to; ++index) {
      CComPtr<IDispatch> entry;
      ASSERT_EQ(engine_->GetEntry(index, &entry), S_OK);
      ASSERT_TRUE(entry) << index;
      ASSERT_EQ(CKeloStoreProtocol{CKeloStorage(entry.Get())}.GetUser().str(), "Ann") << index;
    }
  }

  void AppendTo(ULONG entries) {
    for (ULONG count = Count(); count < entries; ++count)
      ASSERT_EQ(engine_->Add(session_, object_, 4, CComVariant(), CComVariant(), nullptr), S_OK);
  }
  ULONG Count() {
    ULONG count = 0;
    engine_->GetEntryCount(&count);
    return count;
  }

  fs::path dir_;
  CComPtr<CComEngineProtocol> engine_;
  CComPtr<FakeSession> session_;
  const CComBSTR object_{kelo::protocol::kObjectProgram};
};

TEST_F(AuditMemoryTest, AppendingAndReadingALongTrailKeepNothingPerEntry) {
  AppendTo(kFirst);
  const long before_appends = LiveHeapBytes();
  AppendTo(kLast);
  const long appended = LiveHeapBytes() - before_appends;
  EXPECT_LT(appended / static_cast<long>(kLast - kFirst), kBytesPerEntry)
      << appended << " bytes kept for " << kLast - kFirst << " entries appended";

  // A new session reads every entry once, in order, as the audit view pages
  // through them.
  Open();
  Read(0, kFirst);
  const long before_reads = LiveHeapBytes();
  Read(kFirst, kLast);
  const long read = LiveHeapBytes() - before_reads;
  EXPECT_LT(read / static_cast<long>(kLast - kFirst), kBytesPerEntry)
      << read << " bytes kept for " << kLast - kFirst << " entries read";
}

}  // namespace
