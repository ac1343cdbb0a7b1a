// Fuzz target of the audit file's content: the input as an audit file,
// opened by the engine, its first and last entries read and stepped
// through, a date looked up, and one entry added as the program adds them.
// Caps: the compound-file reader's bounds hold; a lookup reads about log2
// of the entries; an entry added to a file that opened is the last one
// counted and can be read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/sys/testing/fuzz_input_file.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/protocol_texts.h"
#include "engines/protocol/tests/fake_session.h"
#include "store/kelo_store_protocols.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CKeloStorage;

using kelo::store::CKeloStoreProtocol;

using kelo::protocol::CComEngineProtocol;

namespace {

using kelo::sys::testing::Require;

void Step(CComEngineProtocol& engine, ULONG index) {
  CComPtr<IDispatch> entry;
  if (engine.GetEntry(index, &entry) != S_OK || !entry) return;
  CComPtr<IDispatch> next, previous;
  engine.GetNext(entry, &next);
  engine.GetPrev(entry, &previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = (kelo::protocol::InstallProtocolStoreManager(), true);
  (void)installed;
  const std::string path = kelo::sys::testing::FuzzInputFile::Write("audit.vpl", data, size);
  CComPtr<CComEngineProtocol> engine = MakeComObject<CComEngineProtocol>();
  if (engine->Open(CComVariant(path.c_str())) != S_OK) return 0;
  ULONG count = 0;
  if (engine->GetEntryCount(&count) != S_OK) return 0;
  for (ULONG i = 0; i < count && i < 4; ++i) Step(*engine, i);
  if (count > 4) Step(*engine, count - 1);
  ULONG found = 0;
  engine->Find(CComVariant(COleDateTime(2024, 1, 1, 0, 0, 0)), &found);
  const CComBSTR object(kelo::protocol::kObjectProgram);
  CComPtr<FakeSession> session = MakeComObject<FakeSession>("fuzz");
  CComPtr<IDispatch> added;
  if (engine->Add(session, object, 4, CComVariant(), CComVariant(), &added) == S_OK) {
    // Names already taken past the count are skipped, never replaced: the
    // new entry is the last one, at the count or beyond it.
    const LONG number = CKeloStoreProtocol{CKeloStorage(added.Get())}.GetNumber();
    ULONG after = 0;
    Require(number >= 0 && static_cast<ULONG>(number) >= count);
    Require(engine->GetEntryCount(&after) == S_OK && after == static_cast<ULONG>(number) + 1);
    // An entry's storage opens once at a time: the one handed out goes
    // first.
    added.Release();
    CComPtr<IDispatch> last;
    Require(engine->GetEntry(static_cast<ULONG>(number), &last) == S_OK && last);
  }
  engine->Close();
  return 0;
}
