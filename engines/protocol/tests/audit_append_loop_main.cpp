// Appends audit entries to a file until it is killed.
// Usage: audit_append_loop <audit file>
// After each Add that returned S_OK it writes the entry's number (four bytes)
// to its standard output, so that the test knows which entries the file must
// hold after the kill. The entry of number n is written by user "u<n>".
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/protocol_texts.h"
#include "engines/protocol/tests/fake_session.h"
#include "store/kelo_store_protocols.h"

using kelo::corelib::CKeloStorage;

using kelo::store::CKeloStoreProtocol;

using kelo::protocol::CComEngineProtocol;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  kelo::protocol::InstallProtocolStoreManager();
  CComPtr<CComEngineProtocol> engine = MakeComObject<CComEngineProtocol>();
  if (engine->Open(CComVariant(argv[1])) != S_OK) return 1;
  const CComBSTR object(kelo::protocol::kObjectProgram);
  for (;;) {
    ULONG count = 0;
    engine->GetEntryCount(&count);
    CComPtr<FakeSession> session = MakeComObject<FakeSession>("u" + std::to_string(count));
    CComPtr<IDispatch> added;
    if (engine->Add(session, object, 4, CComVariant(), CComVariant(), &added) != S_OK) return 3;
    const std::int32_t number = CKeloStoreProtocol{CKeloStorage(added.Get())}.GetNumber();
    if (::write(STDOUT_FILENO, &number, sizeof number) != sizeof number) return 4;
  }
}
