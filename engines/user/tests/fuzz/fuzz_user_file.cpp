// Fuzz target of the user file's content: the input as a user file, opened
// by the engine as the program opens it, its sections handed out, its user
// and group lists validated and listed, every user and group checked for
// the operations it allows, and the session of nobody asked for.
// Caps: the compound-file reader's bounds hold, so a file costs a bounded
// read; the engine answers every call with a result, never a crash, and
// a list it hands out holds only storages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/sys/testing/fuzz_input_file.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "engines/user/com_engine_user.h"
#include "engines/user/user_texts.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;

using kelo::user::CComEngineUser;

namespace {

using kelo::sys::testing::Require;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

template <class Get>
CKeloStorage Section(CComEngineUser& engine, Get get) {
  CComPtr<IDispatch> section;
  if ((engine.*get)(&section) != S_OK || !section) return CKeloStorage();
  return CKeloStorage(section.Get());
}

void CheckEach(CComEngineUser& engine, const CKeloStorage& list) {
  if (!list.IsValid()) return;
  CComVariant result, hint;
  engine.Validate(list.GetDispatch(), &result, &hint);
  CKeloStorageEnumerator children(list.GetStorageEnumerator());
  int count = 0;
  for (CKeloStorage child = children.GetFirst(); child.IsValid() && count < 64; child = children.GetNext(), ++count) {
    ULONG operations = 0;
    engine.GetPossibleOperations(child.GetDispatch(), &operations);
    CComVariant single;
    engine.Validate(child.GetDispatch(), &single, nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = (kelo::user::InstallUserStoreManager(), true);
  (void)installed;
  const std::string path = kelo::sys::testing::FuzzInputFile::Write("users.vus", data, size);
  CComPtr<CComEngineUser> engine = MakeComObject<CComEngineUser>();
  if (engine->Open(CComVariant(path.c_str())) != S_OK) return 0;
  Section(*engine, &CComEngineUser::GetCompany);
  Section(*engine, &CComEngineUser::GetAudits);
  Section(*engine, &CComEngineUser::GetSettings);
  CheckEach(*engine, Section(*engine, &CComEngineUser::GetUsers));
  CheckEach(*engine, Section(*engine, &CComEngineUser::GetGroups));
  CComVariant list;
  if (engine->GetUserList(&list, CComVariant(), CComVariant()) == S_OK && list.vt != VT_EMPTY) {
    CComVariantList elements;
    Require(CComSafeArrayExt::VariantToVariantArray(list, elements));
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
      Require(elements[i].vt == VT_DISPATCH || elements[i].vt == VT_EMPTY);
  }
  CComPtr<IDispatch> session;
  engine->GetSession(nullptr, &session);
  engine->Close();
  return 0;
}
