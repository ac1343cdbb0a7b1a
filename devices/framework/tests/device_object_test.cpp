/*
 * Drives the device object through its COM interface and checks what it leaves in storages, return
 * codes and counters. In the connection tests a text file feeds the test transport, whose thread
 * raises the new-record event; the sink's handler answers with a record storage, and a copy of the
 * device is put into it. Those tests advise the sink, call Create with the device's storage, then
 * Connect, and read the results only after Disconnect or the release of the object has ended the
 * transport's work. The handlers run on that thread and use locals of the test by reference. The
 * other tests call the object directly for construction, catalogue, wording and refresh, with no
 * transport started.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <sstream>
#include <thread>

#include "platform/com/module_resources.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "devices/framework/device_strings.h"
#include "devices/framework/tests/device_fixture.h"
#include "devices/framework/testing/test_sink.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_unknown.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/secret_property.h"
#include "platform/corelib/storage_client/kelo_storage_compare.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceConnection;
using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;

using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUnknown;

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

namespace {

using kelo::devices::DIID__IDeviceEvents;
using kelo::devices::DISPID_DEVICE_EVENTS_ON_GET_FOLDER;
using kelo::devices::DISPID_DEVICE_EVENTS_ON_NEW_RECORD;
using kelo::devices::IDevice;
using kelo::storage::DIID__IKeloStorageEvents;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageCompare;
using kelo::corelib::CKeloStorageCompareMapContainer;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

// COM promises one stable pointer per object only for IUnknown, so two interface pointers are
// compared through this. The result is for comparing only: the reference taken here is released on
// return. Null gives null, so two null arguments would compare equal.
IUnknown* Identity(IUnknown* object) {
  CComPtr<IUnknown> unknown;
  if (object) object->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(&unknown));
  return unknown.Get();  // the object stays alive through its other references
}

// A thread id has no numeric accessor, only stream output, so the id is turned into text to be
// compared with the text stored in the record.
std::string ThreadText(std::thread::id id) {
  std::ostringstream text;
  text << id;
  return text.str();
}

// Answers every new record with the storage the test gives it.
void AnswerRecord(DISPPARAMS* params, const CKeloStorage& record) {
  // COM passes arguments in reverse order, so index 1 of two is the first declared parameter, here
  // the out pointer; index 0 is the device. The receiver releases what it gets through an out
  // pointer, hence the extra reference.
  IDispatch** answer = params->rgvarg[1].ppdispVal;
  *answer = record.GetDispatch();
  (*answer)->AddRef();
}

class DeviceObjectTest : public DeviceFixture {};

// Every difference of two trees, one line each.
class CDifferences : public CKeloStorageCompare {
 public:
  // Either side may be null when an entry exists in one tree only, so the key comes from whichever
  // side is there. Each call adds one line, the kind as a number and then the key.
  bool OnDifference(int kind, CKeloStorageCompareMapContainer* first, CKeloStorageCompareMapContainer* second) override {
    CKeloStorageCompareMapContainer* item = first ? first : second;
    text += std::to_string(kind) + " " + item->GetKey().GetString() + "\n";
    return false;
  }
  std::string text;
};

// Follows one record from the data file to a record file on disk. The two extra sections are
// created first so that their absence from the copy later proves they were left out rather than
// never there.
TEST_F(DeviceObjectTest, NewRecordTravelsIntoARecordFileOnTheTransportThread) {
  ASSERT_TRUE(kelo::devices::CreateSection(device_, "1001.RoutineTest", SectionClass(Section::RoutineTest)).IsValid());
  ASSERT_TRUE(kelo::devices::CreateSection(device_, "4000.Service.Notes", kelo::devices::kClassServiceNotes).IsValid());
  WriteData("START 7\nVALUE ok\nEND\n", true);
  const std::string path = (dir_ / "record.vsf").string();

  CKeloStorage record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
  ASSERT_TRUE(record.SetClass(CKeloStoreRecord::GetClassId()));
  CComPtr<CTestSink> changes = MakeComObject<CTestSink>(DIID__IKeloStorageEvents);
  // Listens to the record storage itself, apart from the device's events, so that the insertion of
  // the copy and its thread can be seen.
  ASSERT_NE(changes->Advise(record.GetUnknown()), 0u);
  CComPtr<CTestSink> events = MakeComObject<CTestSink>(DIID__IDeviceEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id == DISPID_DEVICE_EVENTS_ON_NEW_RECORD) AnswerRecord(params, record);
  });
  ASSERT_NE(events->Advise(object_->GetUnknown()), 0u);

  ASSERT_EQ(object_->Create(device_.GetDispatch()), S_OK);
  ASSERT_EQ(object_->Connect(), S_OK);
  ASSERT_EQ(object_->Disconnect(), S_OK);

  std::vector<CTestSink::Call> calls = events->Calls();
  // One START line in the data gives one event. The assertion also guards the indexing of calls[0]
  // below.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].id, DISPID_DEVICE_EVENTS_ON_NEW_RECORD);
  // The event is raised on a thread other than the caller's, so handlers must not rely on the
  // thread that called Connect.
  EXPECT_NE(calls[0].thread, std::this_thread::get_id());
  ASSERT_EQ(calls[0].args.size(), 2u);
  EXPECT_EQ(Identity(calls[0].args[0].pdispVal), Identity(device_.GetUnknown()));
  // The record heard of its device copy once, on the same thread.
  std::vector<CTestSink::Call> inserts;
  // Keeps only three-argument calls whose middle argument is the insert code; args[0] is then the
  // inserted storage. The size is tested first because other calls may carry fewer arguments.
  for (const CTestSink::Call& change : changes->Calls())
    if (change.args.size() == 3 && change.args[1].lVal == STORE_CHANGE_TYPE_INSERT) inserts.push_back(change);
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].thread, calls[0].thread);
  EXPECT_EQ(CKeloStorage(inserts[0].args[0].pdispVal).GetName(), device_.GetName());

  // Everything that holds the record lets go, so that the file is written.
  changes->Unadvise();
  changes = nullptr;
  // The kept calls hold the inserted storage, which lies inside the record, and so would keep the
  // record in use.
  inserts.clear();
  events->Unadvise();
  object_ = nullptr;
  // The last handle of the test goes here. The event handler captured this variable by reference
  // and holds none of its own.
  record = CKeloStorage();

  // Opened anew from disk, so the checks below see what was written and not what was in memory.
  CKeloStorage file = CKeloStorage::OpenFile(path.c_str(), smfMultiReader);
  ASSERT_TRUE(file.IsValid());
  CManagedObjectPtr<CKeloStoreDevice> copy = CKeloStoreRecord(file).GetDevice();
  ASSERT_TRUE(copy);
  // The same file is also read through the second wrapper, which must find the same device.
  CManagedObjectPtr<CKeloStoreDevice> same = CKeloStoreUnknown(file).GetDevice(false);
  ASSERT_TRUE(same);
  EXPECT_EQ(copy->GetName(), device_.GetName());
  EXPECT_EQ(same->GetName(), device_.GetName());
  const CKeloStorage& stored = copy->GetStorage();
  for (const char* gone : {kelo::devices::kClassConnection, SectionClass(Section::RoutineTest), kelo::devices::kClassServiceNotes}) {
    EXPECT_FALSE(stored.GetStorage(gone).IsValid()) << gone;
    EXPECT_TRUE(device_.GetStorage(gone).IsValid()) << gone;  // the device keeps all it had
  }
  EXPECT_TRUE(Section(stored, Section::Information).IsValid());
  EXPECT_EQ(stored.GetProperty(CTestModelMinimal::kPropPrepared, sofNoCreate).Build(), "prepared");
  CKeloStorage data = Section(stored, Section::ProcessData);
  // Traced from the data: "START 7" gives the number 7 and "VALUE ok" gives the text ok.
  EXPECT_EQ(data.GetProperty(kTestPropRecordNumber, sofNoCreate).Build(), "7");
  EXPECT_EQ(data.GetProperty(kTestPropRecordValue, sofNoCreate).Build(), "ok");
  // The record's data was filled in on the thread that raised the event, not on the one that
  // called Connect or Disconnect.
  EXPECT_EQ(std::string(data.GetProperty(kTestPropRecordThread, sofNoCreate).Build().GetString()),
            ThreadText(calls[0].thread));
  CKeloStorage evaluations = Section(stored, Section::Evaluations);
  // The two evaluations differ on purpose: property 4096 must be read-only in the first and stay
  // writable in the second.
  EXPECT_NE(evaluations.GetStorage("Evaluation01").GetProperty(4096, sofNoCreate).GetFlags() & spfReadOnly, 0u);
  EXPECT_EQ(evaluations.GetStorage("Evaluation02").GetProperty(4096, sofNoCreate).GetFlags() & spfReadOnly, 0u);
}

// The data is named without a path, so the transport has to raise the folder event before it can
// read. The lone START line, with no END, is still enough for a new-record event.
TEST_F(DeviceObjectTest, ConnectAdvisesOnceAndDisconnectClearsTheAlarm) {
  WriteData("START 1\n", false);
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  const std::string folder = dir_.string();
  CComPtr<CTestSink> events = MakeComObject<CTestSink>(DIID__IDeviceEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id == DISPID_DEVICE_EVENTS_ON_NEW_RECORD) AnswerRecord(params, record);
    if (id == DISPID_DEVICE_EVENTS_ON_GET_FOLDER) {
      // The answer is the last declared parameter, so it comes first in the reversed array.
      VARIANT* answer = params->rgvarg[0].pvarVal;
      answer->vt = VT_BSTR;
      // Allocates a separate string for the receiver to free; the temporary frees its own at the
      // end of the statement, so handing that one over would leave a dangling pointer.
      answer->bstrVal = SysAllocString(CComBSTR(folder.c_str()).m_str);
    }
  });
  ASSERT_NE(events->Advise(object_->GetUnknown()), 0u);
  ASSERT_EQ(object_->Create(device_.GetDispatch()), S_OK);
  // Set after Create and before Connect, so that an empty text at the end shows that connecting or
  // disconnecting cleared it.
  Information().GetProperty(kelo::devices::kInfoAlarm).SetValueString("alarm", false, true);

  ASSERT_EQ(object_->Connect(), S_OK);
  ASSERT_EQ(object_->Connect(), S_OK);
  EXPECT_EQ(object_->ResetConnection(device_.GetDispatch()), S_OK);  // leaves the running transport alone
  ASSERT_EQ(object_->Disconnect(), S_OK);
  // Each Connect reaches the transport's start, so two calls count 2, while the single Disconnect
  // counts one stop. That the events below still come once shows that the second Connect added no
  // second subscription.
  EXPECT_EQ(Counter(kTestPropStarts), 2u);
  EXPECT_EQ(Counter(kTestPropStops), 1u);

  std::vector<CTestSink::Call> calls = events->Calls();
  ASSERT_EQ(calls.size(), 2u);  // the folder, then the one record, each once
  EXPECT_EQ(calls[0].id, DISPID_DEVICE_EVENTS_ON_GET_FOLDER);
  ASSERT_EQ(calls[0].args.size(), 3u);
  EXPECT_EQ(calls[0].args[2].lVal, 1);
  EXPECT_EQ(Identity(calls[0].args[1].pdispVal), Identity(device_.GetUnknown()));
  EXPECT_EQ(calls[1].id, DISPID_DEVICE_EVENTS_ON_NEW_RECORD);
  // This record was given no class, so it is enough that one of the two wrappers finds the device.
  EXPECT_TRUE(CKeloStoreRecord(record).GetDevice() || CKeloStoreUnknown(record).GetDevice(false));
  EXPECT_EQ(Information().GetProperty(kelo::devices::kInfoAlarm, sofNoCreate).Build(), "");

  // Connected again, the sinks are advised again.
  ASSERT_EQ(object_->Connect(), S_OK);
  ASSERT_EQ(object_->Disconnect(), S_OK);
  // Two calls from the first connection and two from the second, folder and record again. A
  // subscription left over from the first would give more.
  EXPECT_EQ(events->Calls().size(), 4u);
  events->Unadvise();
}

// A password stored as plain text must be sealed by Create and still be readable through the
// secret accessor.
TEST_F(DeviceObjectTest, CreateSealsTheProtocolSecretsOfAnOlderStorage) {
  // In place before Create seals anything and, being declared first, destroyed after the other
  // locals.
  kelo::crypto::testing::InstallationKeyGuard key;
  CKeloStoreDeviceConnection connection(device_.GetStorage(CKeloStoreDeviceConnection::GetClassId()));
  auto parameters = connection.GetProtocolParameters(CKeloStoreDeviceConnectionProtocolParameters::PASSWORD, true, false);
  ASSERT_TRUE(parameters);
  CKeloProperty password = parameters->GetProperty(9);
  // Writes the plain text straight into the property, past the secret accessor, as an unsealed
  // storage would hold it.
  ASSERT_TRUE(password.SetValueString("older", false, true));

  ASSERT_EQ(object_->Create(device_.GetDispatch()), S_OK);
  // The handle was taken before Create, so seeing sealed text through it shows that the same
  // property was rewritten in place.
  EXPECT_TRUE(kelo::store::IsSealedSecretText(password.Build()));
  EXPECT_EQ(parameters->GetSecret(9), "older");
}

// The handler is held open for 50 ms while Disconnect is called. Had Disconnect come back without
// waiting, the flag would still be false.
TEST_F(DeviceObjectTest, DisconnectWaitsForTheEventOnTheTransportThread) {
  WriteData("START 3\nEND\n", true);
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  std::promise<void> entered;
  // Written on the transport's thread and read on the test's, hence atomic.
  std::atomic<bool> returned{false};
  CComPtr<CTestSink> events = MakeComObject<CTestSink>(DIID__IDeviceEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_EVENTS_ON_NEW_RECORD) return;
    // A promise can be fulfilled once only; a second new-record event would throw here, so the
    // data holds a single START.
    entered.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    AnswerRecord(params, record);
    returned = true;
  });
  ASSERT_NE(events->Advise(object_->GetUnknown()), 0u);
  ASSERT_EQ(object_->Create(device_.GetDispatch()), S_OK);
  ASSERT_EQ(object_->Connect(), S_OK);
  // Without this wait Disconnect could run before the event had begun, and the test would show
  // nothing about waiting.
  entered.get_future().wait();
  ASSERT_EQ(object_->Disconnect(), S_OK);
  EXPECT_TRUE(returned);
  // The copy was made before Disconnect came back.
  EXPECT_TRUE(record.GetStorage(device_.GetName()).IsValid());
  // The object belongs to the fixture and outlives this body, while the handler refers to locals
  // of it; the subscription must end before they do.
  events->Unadvise();
  object_ = nullptr;
}

// Here Disconnect is never called: the release of the object alone has to stop the transport and
// wait for the event under way.
TEST_F(DeviceObjectTest, ReleasedWhileConnectedStopsTheTransportFirst) {
  WriteData("START 3\n", true);
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  std::promise<void> entered;
  CComPtr<CTestSink> events = MakeComObject<CTestSink>(DIID__IDeviceEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_EVENTS_ON_NEW_RECORD) return;
    entered.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    AnswerRecord(params, record);
  });
  ASSERT_NE(events->Advise(object_->GetUnknown()), 0u);
  ASSERT_EQ(object_->Create(device_.GetDispatch()), S_OK);
  ASSERT_EQ(object_->Connect(), S_OK);
  entered.get_future().wait();
  // Unsubscribes while the handler is still running. The test's own pointer keeps the sink alive
  // until the handler is through.
  events->Unadvise();
  object_ = nullptr;  // the thread is still in the event
  // The counter lives in the device's storage, so it can be read after the object is gone. The
  // copy checked next shows that the interrupted event was still carried to its end.
  EXPECT_EQ(Counter(kTestPropStops), 1u);
  EXPECT_TRUE(record.GetStorage(device_.GetName()).IsValid());
}

// A device whose transport or parser cannot be made does not connect, says
// why in its message and keeps its storage as it was.
TEST_F(DeviceObjectTest, UnusableTransportOrParserIsReportedAndNothingIsLost) {
  struct Case {
    const char* name;
    const char* section;  // class of the section to change
    ULONG id;
    const char* value;  // null removes the section
    UINT message;
  };
  // Property 5 of the connection section names the transport, property 3 of the parser section the
  // parser. A missing section and an empty text give the "no" message; a text that is no id, an
  // unknown id and a valid id of the wrong kind give the "bad" one. The two swapped rows show that
  // being a known class is not enough.
  const Case cases[] = {
      {"no connection", kelo::devices::kClassConnection, 5, nullptr, kelo::devices::IDS_MESSAGE_NO_TRANSPORT},
      {"empty transport", kelo::devices::kClassConnection, 5, "", kelo::devices::IDS_MESSAGE_NO_TRANSPORT},
      {"transport no id", kelo::devices::kClassConnection, 5, "serial", kelo::devices::IDS_MESSAGE_BAD_TRANSPORT},
      {"unknown transport", kelo::devices::kClassConnection, 5, "{0BAD0BAD-0000-4000-8000-000000000001}",
       kelo::devices::IDS_MESSAGE_BAD_TRANSPORT},
      {"parser as transport", kelo::devices::kClassConnection, 5, kTestParserText,
       kelo::devices::IDS_MESSAGE_BAD_TRANSPORT},
      {"no parser", kelo::devices::kClassParser, 3, nullptr, kelo::devices::IDS_MESSAGE_NO_PARSER},
      {"unknown parser", kelo::devices::kClassParser, 3, "{0BAD0BAD-0000-4000-8000-000000000002}",
       kelo::devices::IDS_MESSAGE_BAD_PARSER},
      {"transport as parser", kelo::devices::kClassParser, 3, kTestTransportText, kelo::devices::IDS_MESSAGE_BAD_PARSER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new device for each row, so that a section removed or changed by one row doesn't reach the
    // next.
    CKeloStorage device = list_.CreateUniqueStorage();
    ASSERT_EQ(Construct(device, {kModelFull, kTestTransportText}), S_OK);
    if (c.value == nullptr) {
      ASSERT_TRUE(device.RemoveStorage(c.section));
    } else {
      device.GetStorage(c.section).GetProperty(c.id).SetValueString(c.value, false, true);
    }
    // Taken after the row's change and before Create, so the comparison at the end shows only what
    // Create and Connect did. The copy keeps the device's name and is found by it.
    CKeloStorage snapshot = CKeloStorage::CreateTemporary(smfSingleWriter);
    ASSERT_TRUE(snapshot.AddCopyOf(device, true));
    CKeloStorage before = snapshot.GetStorage(device.GetName());

    // A second object, because the fixture's has just constructed the device and could carry state
    // from that.
    CComPtr<CComDeviceTest> object = MakeComObject<CComDeviceTest>();
    EXPECT_EQ(object->Create(device.GetDispatch()), E_FAIL);
    EXPECT_EQ(object->Connect(), E_FAIL);
    CKeloStorage information = Section(device, Section::Information);
    // A class that is not available is named in the message.
    CString expected = kelo::devices::LoadText(c.message);
    if (c.message == kelo::devices::IDS_MESSAGE_BAD_TRANSPORT || c.message == kelo::devices::IDS_MESSAGE_BAD_PARSER) {
      // For the row "serial" the message ends in " (serial)". Only rows with a bad id get here,
      // and their value is never null.
      expected += " (";
      expected += c.value;
      expected += ")";
    }
    EXPECT_EQ(information.GetProperty(kelo::devices::kInfoMessage, sofNoCreate).Build(), expected);
    // The message is the one change allowed, so it is taken out on both sides before the trees are
    // compared.
    information.RemoveProperty(kelo::devices::kInfoMessage);
    Section(before, Section::Information).RemoveProperty(kelo::devices::kInfoMessage);
    CDifferences differences;
    EXPECT_TRUE(device.Compare(before, &differences)) << differences.text;
  }
}

TEST_F(DeviceObjectTest, CatalogueOperations) {
  LONG options = 0;
  EXPECT_EQ(object_->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);

  // Each model offered becomes a child of this storage, of the device class.
  CKeloStorage models = CKeloStorage::CreateTemporary(smfSingleWriter);
  EXPECT_EQ(object_->DescribeModels(models.GetDispatch()), S_OK);
  std::vector<CString> types;
  CKeloStorageEnumerator children(models.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    EXPECT_TRUE(child.IsClass(CKeloStoreDevice::GetClassId()));
    types.push_back(child.GetProperty(4, sofNoCreate).Build());
  }
  EXPECT_EQ(types.size(), 2u);  // the hidden model, the row without id and the rows behind the end are left out

  // Construct refuses what is not a list of texts naming a model.
  CComVariant text(u"x");
  CComVariant target(models.GetDispatch());
  EXPECT_EQ(object_->Construct(text, &target), E_INVALIDARG);
  EXPECT_EQ(Construct(models, {"{0BAD0BAD-0000-4000-8000-000000000003}"}), E_INVALIDARG);
  CComVariant unknown;
  // The target must come as a dispatch pointer. The same storage passed as a plain IUnknown is
  // refused, with E_FAIL and not E_INVALIDARG.
  unknown.vt = VT_UNKNOWN;
  unknown.punkVal = models.GetUnknown();
  // The variant releases its pointer when destroyed, so it needs a reference of its own.
  unknown.punkVal->AddRef();
  CStringArray names;
  names.Add(kModelFull);
  CComVariant parameters;
  CComSafeArrayExt::FromStringArray(names, &parameters);
  EXPECT_EQ(object_->Construct(parameters, &unknown), E_FAIL);

  // Config: a hidden model writes nothing; hint 1 only identity, components and information.
  CKeloStorage config = CKeloStorage::CreateTemporary(smfSingleWriter);
  CComVariant configTarget(config.GetDispatch());
  // Hint 0 with the hidden model fails and must leave the target empty; the same target is used
  // again below, where a leftover child would spoil the count of one.
  EXPECT_EQ(object_->Config(CComVariant(static_cast<LONG>(0)), CComVariant(kModelHidden), &configTarget), E_FAIL);
  EXPECT_TRUE(ChildNames(config).empty());
  EXPECT_EQ(object_->Config(CComVariant(static_cast<LONG>(1)), CComVariant(kModelFull), &configTarget), S_OK);
  ASSERT_EQ(ChildNames(config).size(), 1u);
  CKeloStorage identity = CKeloStorageEnumerator(config.GetStorageEnumerator()).GetFirst();
  EXPECT_EQ(ChildNames(identity), (std::vector<std::string>{"Components", "0000.Information"}));
  EXPECT_EQ(identity.GetProperty(4, sofNoCreate).Build(), kModelFull);
  // The model is the one that just succeeded, so the refusal comes from hint 2 alone.
  EXPECT_EQ(object_->Config(CComVariant(static_cast<LONG>(2)), CComVariant(kModelFull), &configTarget), E_NOTIMPL);

  // Prepare and Refresh need a model: one the module does not know leaves none.
  CKeloStorage stranger = list_.CreateUniqueStorage();
  // Property 4 holds the model's id, as the check on the configured device above shows.
  stranger.GetProperty(4).SetValueString("{0BAD0BAD-0000-4000-8000-000000000004}", false, true);
  EXPECT_EQ(object_->SetStorage(stranger.GetDispatch()), E_FAIL);
  // Fails although the device passed in has a known model: what counts is the storage set before,
  // not the argument.
  EXPECT_EQ(object_->Prepare(CComVariant(static_cast<LONG>(0)), device_.GetDispatch()), E_FAIL);
  // Unlike SetStorage, this succeeds for a device whose model is unknown.
  EXPECT_EQ(object_->UpdateStorage(stranger.GetDispatch()), S_OK);
  EXPECT_EQ(object_->SetStorage(device_.GetDispatch()), S_OK);
  // With a model set, the same call gets as far as E_NOTIMPL, so the earlier E_FAIL came from the
  // missing model. The text "0" in place of the number 0 is not converted and fails.
  EXPECT_EQ(object_->Prepare(CComVariant(static_cast<LONG>(0)), device_.GetDispatch()), E_NOTIMPL);
  EXPECT_EQ(object_->Prepare(CComVariant(u"0"), device_.GetDispatch()), E_FAIL);
  EXPECT_EQ(object_->Refresh(CComVariant(static_cast<LONG>(1)), device_.GetDispatch()), E_NOTIMPL);
  EXPECT_EQ(object_->Create(nullptr), E_INVALIDARG);
}

// A device filed in the built-in language and started by a program that
// speaks English: its entries are worded in English, and what the user
// set stays.
TEST_F(DeviceObjectTest, CreateWordsTheInformationInTheLanguageOfTheRunningProgram) {
  CKeloStorage information = Information();
  information.GetProperty(kelo::devices::kInfoActivated).SetValueULong(0, false, true);
  // Read before Create, which rewrites the name, to prove later that the wording really changed.
  const CString filed_name = information.GetProperty(kelo::devices::kInfoActivated).GetName();
  kelo::com::SetInterfaceLanguage(kelo::com::kLanguageEnglish);
  // The result is only kept here and asserted after the language is set back. A failing ASSERT
  // leaves the body at once and would let later tests run in English.
  const HRESULT created = object_->Create(device_.GetDispatch());
  kelo::com::SetInterfaceLanguage(0);
  ASSERT_EQ(created, S_OK);
  CKeloProperty activated = information.GetProperty(kelo::devices::kInfoActivated, sofNoCreate);
  EXPECT_NE(filed_name, activated.GetName());
  EXPECT_EQ(activated.GetName(), "Activated");
  EXPECT_EQ(activated.GetFormat(), "No\nYes\nUnknown");
  // Only name and format are reworded; the value 0 set above stays.
  EXPECT_EQ(activated.GetValueULong(), 0u);
  EXPECT_EQ(information.GetProperty(kelo::devices::kInfoCategory, sofNoCreate).GetName(), "Device category");
}

TEST_F(DeviceObjectTest, TheInterfaceReachesTheModulesOwnControlStep) {
  // Called through the interface pointer, so the call has to be dispatched to the module's own
  // override.
  IDevice* device = object_.Get();
  CComVariant answer;
  // Command 7 answers with the text it was given; command 1 is not handled by the module and gives
  // E_NOTIMPL.
  EXPECT_EQ(device->Control(CComVariant(static_cast<LONG>(7)), CComVariant(u"ping"), &answer), S_OK);
  ASSERT_EQ(answer.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(answer.bstrVal), u"ping");
  EXPECT_EQ(device->Control(CComVariant(static_cast<LONG>(1)), CComVariant(u"ping"), &answer), E_NOTIMPL);
}

// Refresh with hint 2 restores names and the category but not the activation the user chose. Three
// values are spoilt first so that each outcome can be told apart.
TEST_F(DeviceObjectTest, RefreshKeepsADeviceTheUserSwitchedOff) {
  CKeloStorage information = Information();
  information.GetProperty(kelo::devices::kInfoActivated).SetValueULong(0, false, true);
  information.GetProperty(kelo::devices::kInfoCategory).SetValueULong(7, false, true);
  information.GetProperty(kelo::devices::kInfoActivated).SetName("spoilt");
  // Refresh works on the object's model, which this call sets; without one it would fail.
  ASSERT_EQ(object_->SetStorage(device_.GetDispatch()), S_OK);
  ASSERT_EQ(object_->Refresh(CComVariant(static_cast<LONG>(2)), device_.GetDispatch()), S_OK);
  CKeloProperty activated = information.GetProperty(kelo::devices::kInfoActivated, sofNoCreate);
  // The type is checked as well, since a value of 0 could also be read from an entry that had lost
  // its number type.
  EXPECT_EQ(activated.GetValue().vt, VT_UI4);
  EXPECT_EQ(activated.GetValueULong(), 0u);
  EXPECT_EQ(activated.GetName(), kelo::devices::LoadText(kelo::devices::IDS_INFO_ACTIVATED));
  // The 7 written above is back at 2, so Refresh did rewrite this section and the kept 0 is not
  // just the result of doing nothing.
  EXPECT_EQ(information.GetProperty(kelo::devices::kInfoCategory, sofNoCreate).GetValueULong(), 2u);
}

}  // namespace
