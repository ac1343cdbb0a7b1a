/*
 * Drives the devices engine through its interface, from creating devices over connecting to
 * destroying them, with the framework's test module at work behind it. An event sink plays the
 * client: its lambda answers through by-reference arguments, and it logs each call with the thread
 * it came from. Results are read back from the device storages, which hold the link status and the
 * start and stop counters. Tests that wait for a record look at what the sink gathered only after
 * DisconnectDevices or DestroyDevices has returned, when the reader thread is done.
 */
#include <functional>
#include <sstream>
#include <thread>

#include "engines/devices/tests/engine_fixture.h"
#include "platform/com/guid_text.h"
#include "store/kelo_store_record.h"

using kelo::devices_engine::DIID__IEngineDevicesEvents;
using kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER;
using kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD;
using kelo::devices_engine::IEngineDevices3;
using kelo::devices_engine::IEngineDevicesCollection;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

namespace {

using namespace kelo::devices_engine;
using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

// Runs while the program's globals are set up, so the environment is known before the first test
// starts. googletest takes over the object and deletes it, so nothing here may free it.
const auto* const g_registry = ::testing::AddGlobalTestEnvironment(new OwnRegistry);

// A thread id can be streamed but not read as a number, so its text form is what gets compared
// with the text in the record.
std::string ThreadText(std::thread::id id) {
  std::ostringstream text;
  text << id;
  return text.str();
}

class DevicesEngine : public EngineFixture {};

// The frame's side: every new record becomes a record file of its own.
TEST_F(DevicesEngine, NewRecordTravelsFromTheReaderThreadIntoARecordFile) {
  CKeloStorage device = AddDevice("Steriliser");
  // One whole record: number 7, value "ok", closed by END. Both values are looked for in the file
  // at the end.
  WriteData(device, "START 7\nVALUE ok\nEND\n");
  const std::string path = (dir_ / "record.vsf").string();
  // Kept outside the lambda so that the file stays open after the event has returned, while the
  // record is still being filled.
  CKeloStorage record;
  // The lambda runs on the engine's reader thread and captures locals by reference, so these must
  // outlive the events.
  CComPtr<CTestSink> frame = MakeComObject<CTestSink>(DIID__IEngineDevicesEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD) return;
    record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    record.SetClass(CKeloStoreRecord::GetClassId());
    // Automation passes arguments last to first: rgvarg[1] is the record slot and rgvarg[0] the
    // device. The pointer handed out gets a reference of its own, because the receiver releases it
    // while record still holds one.
    IDispatch** answer = params->rgvarg[1].ppdispVal;
    *answer = record.GetDispatch();
    (*answer)->AddRef();
  });
  // The sink has to be in place before connecting, since the record event comes as soon as the
  // reader finds a START.
  ASSERT_NE(frame->Advise(engine_.Get()), 0u);

  ASSERT_EQ(engine_->CreateDevices(AsVariant(list_)), S_OK);
  EXPECT_EQ(LinkStatus(device).ulVal, 1u);
  ASSERT_EQ(engine_->ConnectDevices(AsVariant(list_)), S_OK);
  ASSERT_EQ(engine_->DisconnectDevices(AsVariant(list_)), S_OK);
  // Disconnecting brings back the status a created device has, not the 0 that destroying writes
  // further down.
  EXPECT_EQ(LinkStatus(device).vt, VT_UI4);
  EXPECT_EQ(LinkStatus(device).ulVal, 1u);
  // The counters are compared with each other and not with a number, so the check holds however
  // often the device was started.
  EXPECT_EQ(Counter(device, kTestPropStarts), Counter(device, kTestPropStops));

  std::vector<CTestSink::Call> calls = frame->Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].thread, std::this_thread::get_id());
  ASSERT_EQ(calls[0].args.size(), 2u);
  EXPECT_EQ(calls[0].args[1].vt, VT_DISPATCH);  // the record slot, by reference
  EXPECT_EQ(CKeloStorage(calls[0].args[0].pdispVal).GetName(), device.GetName());

  frame->Unadvise();
  engine_->DestroyDevices(AsVariant(list_));
  EXPECT_EQ(LinkStatus(device).ulVal, 0u);
  // Lets go of the single writer, so that the file can be opened again and the checks below see
  // what was written to it.
  record = CKeloStorage();
  CKeloStorage file = CKeloStorage::OpenFile(path.c_str(), smfMultiReader);
  ASSERT_TRUE(file.IsValid());
  CManagedObjectPtr<CKeloStoreDevice> copy = CKeloStoreRecord(file).GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage data = copy->GetStorage().GetStorage(SectionClass(Section::ProcessData));
  EXPECT_EQ(data.GetProperty(kTestPropRecordNumber, sofNoCreate).Build(), "7");
  EXPECT_EQ(data.GetProperty(kTestPropRecordValue, sofNoCreate).Build(), "ok");
  // The thread noted in the record must be the one that raised the event.
  EXPECT_EQ(std::string(data.GetProperty(kTestPropRecordThread, sofNoCreate).Build().GetString()),
            ThreadText(calls[0].thread));
  // The record's copy of the device comes without the connection section, so the connection
  // settings do not travel with it.
  EXPECT_FALSE(copy->GetStorage().GetStorage(kelo::devices::kClassConnection).IsValid());
}

// The transport asks for its folder; the answer of the frame reaches it.
TEST_F(DevicesEngine, FolderRequestIsAnsweredByTheFrame) {
  CKeloStorage device = AddDevice("Washer");
  std::ofstream((dir_ / "data.txt").string()) << "START 1\nEND\n";
  // With an empty path in property 6 the transport asks for a folder, and the data.txt written
  // above is then read from there.
  FileParameters(device).GetProperty(6).SetValueString("", false, true);
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  const std::string folder = dir_.string();
  CComPtr<CTestSink> frame = MakeComObject<CTestSink>(DIID__IEngineDevicesEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id == DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER) {
      VARIANT* answer = params->rgvarg[0].pvarVal;
      answer->vt = VT_BSTR;
      // The receiver frees the string, so it gets a copy of its own; the CComBSTR frees its text
      // at the end of this statement.
      answer->bstrVal = SysAllocString(CComBSTR(folder.c_str()).m_str);
    } else if (id == DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD) {
      *params->rgvarg[1].ppdispVal = record.GetDispatch();
      record.GetDispatch()->AddRef();
    }
  });
  ASSERT_NE(frame->Advise(engine_.Get()), 0u);
  ASSERT_EQ(engine_->CreateDevices(AsVariant(device)), S_OK);
  ASSERT_EQ(engine_->ConnectDevices(AsVariant(device)), S_OK);
  ASSERT_EQ(engine_->DisconnectDevices(AsVariant(device)), S_OK);
  std::vector<DISPID> ids;
  for (const CTestSink::Call& call : frame->Calls()) ids.push_back(call.id);
  // Exactly one event of each kind, and the folder request first, since there is nothing to read
  // before it is answered.
  EXPECT_EQ(ids, (std::vector<DISPID>{DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER, DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD}));
  frame->Unadvise();
}

// A client answering an event may call the engine again: the engine must
// not hold its lock while it waits for the reader thread.
TEST_F(DevicesEngine, ClientCallingBackFromTheReaderThreadDoesNotDeadlock) {
  CKeloStorage device = AddDevice("Sealer");
  // START alone raises the event; no END is needed.
  WriteData(device, "START 3\n");
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  CComPtr<IEngineDevices3> engine = engine_;
  // S_FALSE differs from the expected S_OK, so an event that never came fails the check below.
  HRESULT fromReader = S_FALSE;
  CComPtr<CTestSink> frame = MakeComObject<CTestSink>(DIID__IEngineDevicesEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD) return;
    fromReader = engine->CreateDevices(AsVariant(device));  // found in the map
    *params->rgvarg[1].ppdispVal = record.GetDispatch();
    record.GetDispatch()->AddRef();
  });
  ASSERT_NE(frame->Advise(engine_.Get()), 0u);
  ASSERT_EQ(engine_->CreateDevices(AsVariant(device)), S_OK);
  ASSERT_EQ(engine_->ConnectDevices(AsVariant(device)), S_OK);
  // Destroying joins the reader thread, which stays in the device until stopped.
  ASSERT_EQ(engine_->DestroyDevices(AsVariant(device)), S_OK);
  // Read without a lock: the reader thread has been joined, so its write is complete and visible
  // here.
  EXPECT_EQ(fromReader, S_OK);
  // One start and one stop show that the nested CreateDevices did not start the device again, and
  // that destroying stops a device nobody disconnected.
  EXPECT_EQ(Counter(device, kTestPropStarts), 1u);
  EXPECT_EQ(Counter(device, kTestPropStops), 1u);
  frame->Unadvise();
}

// Three refusals with a code each: a variant that holds no object, an object that is no storage,
// and a list without devices.
TEST_F(DevicesEngine, ArgumentsAndListsAreCheckedBeforeAnyDevice) {
  CKeloStorage device = AddDevice("One");
  CComVariant name(u"Devices");
  CComPtr<CTestSink> notStorage = MakeComObject<CTestSink>(GUID_NULL);
  CComVariant object(static_cast<IDispatch*>(notStorage.Get()));
  CKeloStorage empty = CKeloStorage::CreateTemporary(smfSingleWriter);
  // With the class of a device list, the storage is refused for being empty and not for being of
  // the wrong kind.
  empty.SetClass(SectionClass(Section::Devices));
  struct Case {
    const char* what;
    CComVariant argument;
    HRESULT create;
  } cases[] = {
      {"a name", name, E_INVALIDARG},
      {"not a storage", object, E_NOINTERFACE},
      {"empty list", AsVariant(empty), E_FAIL},
      {"the list", AsVariant(list_), S_OK},
  };
  for (Case& c : cases) EXPECT_EQ(engine_->CreateDevices(c.argument), c.create) << c.what;
}

// Whoever reads the log learns that the list's connections are done and
// how many activated devices have their link up, and again each time a
// link comes up or drops, as the device's parser writes it on its reader
// thread: a module that started is not yet a device that answers.
TEST_F(DevicesEngine, TheLogCountsTheDevicesWhoseLinkIsUpAndFollowsEachChange) {
  using kelo::store::CKeloStoreDeviceInformation;
  CKeloStorage on = AddDevice("On");
  AddDevice("Off", false);
  CKeloStorage unknown = AddDevice("Unknown");
  // Property 4 of Components names the module. With a class id that is not registered the device
  // cannot be created, yet it is activated and so counts in the total: "On" and "Unknown" make the
  // 2 of "0 sur 2", "Off" is left out.
  unknown.GetStorage("Components").GetProperty(4).SetValueString("{00000000-0000-0000-0000-0000000000AA}", false, true);
  CComPtr<CMessages> window = MakeComObject<CMessages>();
  // The parameter is declared as IDispatch but the window is a stream, so the pointer may be used
  // only as IStream. The inner cast picks that part of the object first.
  ASSERT_EQ(engine_->SetNoticeObject(reinterpret_cast<IDispatch*>(static_cast<IStream*>(window.Get()))), S_OK);
  // Stands in for the parser: writes the state on a thread of its own and joins it, so the write
  // is over before the log is read.
  auto link = [&](ULONG state) {
    std::thread reader([&] {
      Information(on).CreateProperty(CKeloStoreDeviceInformation::STATE).SetValueULong(state, true, true);
    });
    reader.join();
    return S_OK;
  };
  const std::string line = "Appareils connect";
  // Each step starts from the state the one before left, so their order is part of the test. The
  // number of links up goes from 0 to 1, stays 1 while the device records, which writes no line,
  // and falls back to 0 with STATE_READY.
  struct Step {
    const char* what;
    std::function<HRESULT()> run;
    const char* counts;  // null: no line
  } steps[] = {
      {"create the list", [&] { return engine_->CreateDevices(AsVariant(list_)); }, nullptr},
      {"connect one", [&] { return engine_->ConnectDevices(AsVariant(on)); }, nullptr},
      {"connect the list", [&] { return engine_->ConnectDevices(AsVariant(list_)); }, " : 0 sur 2"},
      {"the link comes up", [&] { return link(CKeloStoreDeviceInformation::STATE_CONNECTED); }, " : 1 sur 2"},
      {"the device records", [&] { return link(CKeloStoreDeviceInformation::STATE_RECORDING); }, nullptr},
      {"the link drops", [&] { return link(CKeloStoreDeviceInformation::STATE_READY); }, " : 0 sur 2"},
      {"it comes up again", [&] { return link(CKeloStoreDeviceInformation::STATE_CONNECTED); }, " : 1 sur 2"},
      {"disconnect the list", [&] { return engine_->DisconnectDevices(AsVariant(list_)); }, " : 0 sur 2"},
      {"connect the list again", [&] { return engine_->ConnectDevices(AsVariant(list_)); }, " : 0 sur 2"},
      {"destroy the list", [&] { return engine_->DestroyDevices(AsVariant(list_)); }, nullptr},
      {"connect the destroyed list", [&] { return engine_->ConnectDevices(AsVariant(list_)); }, " : 0 sur 2"},
  };
  for (const Step& step : steps) {
    // Emptied so that a line found belongs to this step.
    window->written.clear();
    EXPECT_EQ(step.run(), S_OK) << step.what;
    const std::size_t at = window->written.find(line);
    if (step.counts == nullptr) {
      EXPECT_EQ(at, std::string::npos) << step.what << ": " << window->written;
      continue;
    }
    // Ends the test when the line is missing, because the searches below start from its position.
    ASSERT_NE(at, std::string::npos) << step.what << ": " << window->written;
    EXPECT_NE(window->written.find(step.counts, at), std::string::npos) << step.what << ": " << window->written;
    // One line per change, not one per device the list moved.
    EXPECT_EQ(window->written.find(line, at + 1), std::string::npos) << step.what << ": " << window->written;
  }
}

// A late-bound caller (a script, the automation server) names an operation
// and must reach that one, not an operation of the engine contract.
TEST_F(DevicesEngine, ALateBoundCallReachesTheOperationItNames) {
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(engine_->QueryInterface(&dispatch), S_OK);
  // Does what a script host does: looks the name up and passes the number to Invoke with one
  // argument. When the lookup fails, its error is returned and Invoke is not reached.
  auto call = [&](const char16_t* operation, VARIANT argument) {
    // GetIDsOfNames takes names through non-const pointers, hence the writable copy.
    std::u16string text(operation);
    LPOLESTR names[] = {text.data()};
    DISPID id = DISPID_UNKNOWN;
    if (HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, 0x0400, &id); FAILED(hr)) return hr;
    DISPPARAMS params{&argument, nullptr, 1, 0};
    return dispatch->Invoke(id, IID_NULL, 0x0400, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  };
  CComVariant name(u"Devices");
  // A wrong argument is enough to recognise the operation: CreateDevices called directly answers a
  // name with the same code, as GetDeviceCollection does for null.
  EXPECT_EQ(call(u"CreateDevices", name), E_INVALIDARG);
  EXPECT_EQ(call(u"DestroyDevices", name), E_INVALIDARG);
  VARIANT none;
  none.vt = VT_DISPATCH;
  none.pdispVal = nullptr;
  EXPECT_EQ(call(u"GetDeviceCollection", none), E_INVALIDARG);

  VARIANT direct, late;
  VariantInit(&direct);
  VariantInit(&late);
  // The reference lets CheckUp write its answer into late, which is then compared with the direct
  // call by HRESULT and variant type.
  VARIANT by_reference;
  by_reference.vt = VT_BYREF | VT_VARIANT;
  by_reference.pvarVal = &late;
  EXPECT_EQ(call(u"CheckUp", by_reference), engine_->CheckUp(&direct));
  EXPECT_EQ(late.vt, direct.vt);
  // Plain VARIANTs release nothing by themselves, unlike the CComVariant used elsewhere.
  VariantClear(&direct);
  VariantClear(&late);
}

TEST_F(DevicesEngine, OnlyActivatedDevicesWithAKnownModuleAreCreated) {
  CKeloStorage on = AddDevice("On");
  CKeloStorage off = AddDevice("Off", false);
  CKeloStorage unknown = AddDevice("Unknown");
  unknown.GetStorage("Components").GetProperty(4).SetValueString("{00000000-0000-0000-0000-0000000000AA}", false, true);
  CKeloStorage twin = AddDevice("Twin", true, "key-On");  // same key as "On"

  ASSERT_EQ(engine_->CreateDevices(AsVariant(list_)), S_OK);  // the list answers S_OK whatever failed
  EXPECT_EQ(LinkStatus(on).ulVal, 1u);
  // VT_EMPTY means that no status was written at all, which differs from the 0 of a destroyed
  // device.
  EXPECT_EQ(LinkStatus(off).vt, VT_EMPTY);
  EXPECT_EQ(LinkStatus(unknown).vt, VT_EMPTY);
  EXPECT_EQ(engine_->ConnectDevices(AsVariant(off)), S_OK);   // not activated: nothing to do
  // Called for one device, the engine reports the failure that the call for the list covers with
  // S_OK.
  EXPECT_EQ(engine_->ConnectDevices(AsVariant(unknown)), E_FAIL);
  EXPECT_EQ(engine_->DisconnectDevices(AsVariant(unknown)), E_FAIL);

  CComVariant first, second;
  ASSERT_EQ(engine_->GetDevice(AsVariant(on), &first), S_OK);
  ASSERT_EQ(engine_->GetDevice(AsVariant(twin), &second), S_OK);
  EXPECT_EQ(first.pdispVal, second.pdispVal);  // one device object per key

  // Destroyed, the device gives out a fresh module that is not kept.
  ASSERT_EQ(engine_->DestroyDevices(AsVariant(on)), S_OK);
  EXPECT_EQ(LinkStatus(on).ulVal, 0u);
  CComVariant fresh, again;
  ASSERT_EQ(engine_->GetDevice(AsVariant(on), &fresh), S_OK);
  ASSERT_EQ(engine_->GetDevice(AsVariant(on), &again), S_OK);
  // first, fresh and again all still hold their objects, so no address can have been used twice
  // and different pointers mean different objects.
  EXPECT_NE(fresh.pdispVal, first.pdispVal);
  EXPECT_NE(fresh.pdispVal, again.pdispVal);
  EXPECT_EQ(engine_->DestroyDevices(AsVariant(off)), S_OK);  // no object: still written
  EXPECT_EQ(LinkStatus(off).ulVal, 0u);
}

// The strings are module, model and transport, in that order. Too few strings, a text that is no
// class id and a class id that is not registered are all refused alike.
TEST_F(DevicesEngine, ConstructRefusesWhatNamesNoModule) {
  // One target serves every row, with the accepted row last, so the refusals meet a storage that
  // nothing has been built into.
  CKeloStorage device = list_.CreateStorage("New");
  CComVariant target = AsVariant(device);
  struct Case {
    std::vector<std::string> strings;
    HRESULT expected;
  } cases[] = {
      {{TestModuleText()}, E_INVALIDARG},
      {{"no class", kModelFull, kTestTransportText}, E_INVALIDARG},
      {{"{00000000-0000-0000-0000-0000000000AA}", kModelFull, kTestTransportText}, E_INVALIDARG},
      {{TestModuleText(), kModelFull, kTestTransportText}, S_OK},
  };
  for (const Case& c : cases) {
    CStringArray strings;
    for (const std::string& text : c.strings) strings.Add(text.c_str());
    CComVariant parameters;
    CComSafeArrayExt::FromStringArray(strings, &parameters);
    EXPECT_EQ(engine_->Construct(parameters, &target), c.expected) << c.strings[0];
  }
  CComVariant notArray(static_cast<LONG>(1));
  EXPECT_EQ(engine_->Construct(notArray, &target), E_INVALIDARG);
}

// The refused null must leave the engine usable, which the locale call shows.
TEST_F(DevicesEngine, NoticeObjectIsKeptWhenNullIsOffered) {
  EXPECT_EQ(engine_->SetNoticeObject(nullptr), E_INVALIDARG);
  ULONG locale = 0;
  ASSERT_EQ(engine_->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 0x0400u);
}

TEST_F(DevicesEngine, DeviceCollectionIsDescribedByTheInstalledModule) {
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  // The root is handed over empty; the call itself puts the device list into it.
  ASSERT_EQ(engine_->GetDeviceCollection(root.GetDispatch()), S_OK);
  CKeloStorage list = root.GetStorage(SectionClass(Section::Devices));
  ASSERT_TRUE(list.IsValid());
  EXPECT_FALSE(ChildNames(list).empty());
  EXPECT_EQ(engine_->GetDeviceCollection(nullptr), E_INVALIDARG);
}

TEST_F(DevicesEngine, CollectionWalksTheDeviceModuleCategory) {
  EXPECT_EQ(engine_->GetCollection(CComVariant(), nullptr), E_INVALIDARG);
  CComVariant out;
  ASSERT_EQ(engine_->GetCollection(CComVariant(), &out), S_OK);
  ASSERT_EQ(out.vt, VT_UNKNOWN);
  CComPtr<IEngineDevicesCollection> collection;
  ASSERT_EQ(out.punkVal->QueryInterface(IEngineDevicesCollection::kIid, reinterpret_cast<void**>(&collection)), S_OK);
  // The id clients ask the collection for.
  EXPECT_EQ(kelo::com::GuidToString(IEngineDevicesCollection::kIid), "{8524A5D3-1C5B-4ECD-A4A4-39EE61F48F0F}");
  // The module describes its models into the storage given.
  CKeloStorage models = CKeloStorage::CreateTemporary(smfSingleWriter);
  CComVariant description = AsVariant(models);
  EXPECT_EQ(collection->Next(&description), S_OK);  // the test module, the only one registered
  EXPECT_FALSE(ChildNames(models).empty());
  CComVariant more = AsVariant(models);
  // The end of the walk is a failure code and not the S_FALSE usual for COM enumerators, so a
  // caller has to test for failure.
  EXPECT_EQ(collection->Next(&more), E_FAIL);
  EXPECT_EQ(collection->Reserved1(CComVariant()), E_NOTIMPL);
  EXPECT_EQ(collection->Reserved2(), E_NOTIMPL);
  ITypeInfo* info = nullptr;
  EXPECT_TRUE(FAILED(collection->GetTypeInfo(0, 0, &info)));
}

}  // namespace
