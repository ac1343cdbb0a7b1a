/*
 * Drives the automation objects through their COM interfaces, as a client would, over a fake host
 * that keeps records, open documents and outgoing requests in memory. The fixture joins host and
 * hub both ways: objects call the host, and the host's record events come back through the hub to
 * the sinks a test has advised. Real files in a temporary folder back the parts that walk folders
 * or check paths. Posted work waits until a test calls RunPosted, so a test can look at the state
 * before and after it.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/app/hinterland.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/automation/pramix_record.h"
#include "frame/automation/pramix_server.h"
#include "frame/automation/pramix_support.h"
#include "frame/automation/record_host.h"
#include "frame/automation/release_handler.h"
#include "frame/automation/server_handler.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/oleaut/safearray.h"

namespace kelo::automation {

using kelo::records::srrePdfClearingFailed;
using kelo::records::srrePdfPreviewAvailable;
using kelo::records::srrePdfPreviewFailed;
using kelo::records::srreRecordEnd;
using kelo::records::srreRecordStart;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using kelo::app::CPramixServerHandler;

// Records, open documents and the audit trail of a program, over a folder.
class FakeHost : public IRecordHost {
 public:
  explicit FakeHost(fs::path folder) : folder_(std::move(folder)) {}

  CString GetRecordsFolder() const override { return CString(folder_.c_str()); }
  // An invalid storage stands for a record that is not open, so callers test the storage and not a
  // separate flag.
  CKeloStorage FindOpenRecord(const CString& path) const override {
    auto found = open_.find(path.GetString());
    return found == open_.end() ? CKeloStorage() : found->second;
  }
  // Moves a known file into the open set, as opening a window would. This lasts for the rest of
  // the test unless Close is called, so the order of steps in a test matters. A file not
  // registered with Add gives an invalid storage and is not logged in `opened`.
  CKeloStorage OpenRecordDocument(const CString& path) override {
    auto found = files_.find(path.GetString());
    if (found == files_.end()) return CKeloStorage();
    opened.push_back(path.GetString());
    return open_[path.GetString()] = found->second;
  }
  CKeloStorage ReadRecordFile(const CString& path) const override {
    auto found = files_.find(path.GetString());
    return found == files_.end() ? CKeloStorage() : found->second;
  }
  CString GetRecordFileName(const CKeloStorage& record) const override {
    // Records are matched by the identity of their underlying object, not by content, so two
    // records of the same shape still find their own files.
    for (const auto& [path, storage] : files_)
      if (storage.GetUnknown() == record.GetUnknown()) return CString(path.c_str());
    return CString();
  }
  // Only composes the path and makes no folder, which the test on computed paths relies on.
  CString GetDeviceFolder(const CKeloStorage&, int kind) const override {
    return CString((folder_ / "device" / (kind == 18 ? "Pdf" : "Vsf")).c_str());
  }
  CKeloStorage GetUsers() const override { return users; }
  bool AuditRecordChange(const CKeloStorage&, ULONG property, const VARIANT& now, const VARIANT&) override {
    CComVariant text;
    // Turned into text so that numbers and strings can be compared in one list: the long 42 is
    // kept as "42". A value that does not become a string is recorded as empty text.
    text.ChangeType(VT_BSTR, &now);
    audited.emplace_back(property, text.vt == VT_BSTR ? std::string(CString(text.bstrVal).GetString()) : "");
    return true;
  }

  // Keeps the call instead of running it, which lets a test see what a client hears before the
  // work is done.
  void Post(std::function<void()> call) override { posted.push_back(std::move(call)); }
  bool PostRecordCommand(const CString& path, UINT command) override {
    // Keeps just the file name, so expected commands can be written without the temporary folder's
    // path.
    commands.emplace_back(fs::path(path.GetString()).filename().string(), command);
    return true;
  }
  bool WritePdf(const CString&) override { return pdf_written; }
  std::vector<std::uint8_t> GetThumbnail(const CString& path) const override {
    return open_.count(path.GetString()) ? thumbnail : std::vector<std::uint8_t>();
  }
  std::vector<std::pair<CString, bool>> OpenRecords() const override {
    std::vector<std::pair<CString, bool>> open;
    // The map is sorted by path, so open records come in a fixed order whatever order they were
    // added in.
    for (const auto& [path, storage] : open_) open.emplace_back(CString(path.c_str()), recording.count(path) > 0);
    return open;
  }
  void ReportRecordEvent(const CKeloStorage& record, LONG type) override {
    // Closes the loop for the tests: an event that an automation object reports to its host
    // reaches the advised sinks through the hub.
    if (hub) hub->NotifyRecordEvent(record, type);
  }
  bool PostRelease(const CString& path, CManagedObjectPtr<CPramixHandler> handler) override {
    // Refusing here is how the fake says that no device writes the document; the caller has to
    // turn that into a failure event.
    if (!live.count(path.GetString())) return false;
    releases.emplace_back(fs::path(path.GetString()).filename().string(), handler);
    return true;
  }
  void Close(const std::string& path) { open_.erase(path); }
  void RunPosted() {
    std::vector<std::function<void()>> calls;
    // The list is swapped out first, so a call that posts more work does not disturb the loop, and
    // the new work waits for the next run.
    calls.swap(posted);
    for (auto& call : calls) call();
  }

  // A file of the folder holding the record.
  std::string Add(const std::string& name, CKeloStorage record, bool open) {
    const fs::path path = folder_ / name;
    fs::create_directories(path.parent_path());
    // The one byte only makes the file exist for code that looks at the folder; the record itself
    // comes from the map below.
    std::ofstream(path).put('x');
    files_[path.string()] = record;
    // The open entry and the file entry are handles on the same record, so a change made through
    // one is seen through the other.
    if (open) open_[path.string()] = record;
    return path.string();
  }

  CKeloStorage users;
  // A bare pointer, because the hub already holds the host by a shared pointer and a managed one
  // back would form a cycle.
  CPramixServerHandler* hub = nullptr;
  bool pdf_written = true;
  std::vector<std::uint8_t> thumbnail;
  std::set<std::string> recording;
  std::vector<std::function<void()>> posted;
  std::vector<std::pair<std::string, UINT>> commands;
  std::vector<std::string> opened;
  std::vector<std::pair<ULONG, std::string>> audited;
  // The files whose documents a device writes: only they take a release.
  std::set<std::string> live;
  std::vector<std::pair<std::string, CManagedObjectPtr<CPramixHandler>>> releases;

 private:
  const fs::path folder_;
  std::map<std::string, CKeloStorage> files_;
  std::map<std::string, CKeloStorage> open_;
};

// A client's sink: every call it hears, with the integer and the text of
// its first argument.
class RecordingSink : public kelo::com::remote::testing::DispatchStub<> {
 public:
  explicit RecordingSink(const IID& events) : events_(events) {}
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // COM passes arguments in reverse order, so the first one is the last in the array. This needs
    // at least one argument.
    const VARIANT& first = params->rgvarg[params->cArgs - 1];
    // Booleans are folded to -1 and 0 so that alarm states fit the same list as event numbers.
    heard.push_back({dispid, first.vt == VT_BOOL ? (first.boolVal ? -1 : 0) : first.lVal});
    // With two arguments, index 0 is the second one. The record arrives by reference, and the
    // smart pointer takes its own reference so that it can be examined after the call returns.
    if (params->cArgs == 2 && params->rgvarg[0].vt == (VT_BYREF | VT_DISPATCH)) {
      CComPtr<IDispatch> record(*params->rgvarg[0].ppdispVal);
      records.push_back(record);
    }
    return S_OK;
  }
  std::vector<std::pair<DISPID, LONG>> heard;
  std::vector<CComPtr<IDispatch>> records;

 protected:
  // A connection point asks a sink for the event interface itself. Answering with the IDispatch is
  // enough, because a dispatch interface is called only through Invoke.
  void* QueryInterfaceExtra(REFIID riid) override { return riid == events_ ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  const IID events_;
};

// Goes the standard way of a COM client: container, then the point for the event interface, then
// Advise. The cookie is dropped, so a connection lasts until its source lets go of it. The sink is
// returned for the test to read.
CComPtr<RecordingSink> Advise(IUnknown* object, const IID& events) {
  CComPtr<RecordingSink> sink = MakeComObject<RecordingSink>(events);
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  EXPECT_EQ(object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
  EXPECT_EQ(container->FindConnectionPoint(events, &point), S_OK);
  EXPECT_EQ(point->Advise(sink->GetUnknown(), &cookie), S_OK);
  return sink;
}

CKeloProperty Set(const CKeloStorage& section, ULONG id, const VARIANT& value) {
  CKeloProperty property = section.CreateProperty(id);
  property.SetValue(value, false, true);
  return property;
}

// What varies between test records; the defaults give one that is neither recording nor released
// but has a release section.
struct RecordShape {
  bool release_section = true;
  bool released = false;
  ULONG state = 0;
};

// Builds the section tree that the automation objects read: device information, process data and,
// if wanted, a release section. Charge number "C-100" and counter 7 are the values against which
// later tests see a change.
CKeloStorage MakeRecord(const RecordShape& shape) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = root.CreateStorage("Device");
  device.SetClass(kDeviceClass);
  CKeloStorage information = device.CreateStorage("Information");
  information.SetClass(kDeviceInformationClass);
  Set(information, 4, CComVariant(u"Washer 9"));
  Set(information, 8, CComVariant(static_cast<LONG>(shape.state)));
  Set(information, 12, CComVariant(7L));
  CKeloStorage process = device.CreateStorage("Process");
  process.SetClass(kProcessDataClass);
  Set(process, 8, CComVariant(u"C-100"));
  Set(process, 9, CComVariant(u"Program 1"));
  if (shape.release_section) {
    CKeloStorage release = device.CreateStorage("Release");
    release.SetClass(kReleaseClass);
    // Property 7 exists in both cases but stays an empty variant when not released, so it is the
    // date in it, not its presence, that marks a release.
    VARIANT time;
    VariantInit(&time);
    if (shape.released) {
      time.vt = VT_DATE;
      time.date = 46000.5;
    }
    Set(release, 7, time);
  }
  return root;
}

class Automation : public ::testing::Test {
 protected:
  // The host comes first because the hub takes it in its constructor, and the back pointer is set
  // before Start so that no event can miss the hub.
  void SetUp() override {
    host_ = std::make_shared<FakeHost>(profile_.root() / "Records");
    fs::create_directories(profile_.root() / "Records");
    handler_ = MakeManaged<CPramixServerHandler>(host_, OrderContext());
    host_->hub = handler_.Get();
    ASSERT_TRUE(handler_->Start());
  }

  CComPtr<CComPramixServer> MakeServer() { return MakeComObject<CComPramixServer>(handler_.Get()); }
  static CComPtr<IPramixRecords> Records(CComPramixServer& server) {
    CComPtr<IDispatch> dispatch;
    EXPECT_EQ(server.GetRecords(CComVariant(), &dispatch), S_OK);
    CComPtr<IPramixRecords> records;
    dispatch->QueryInterface(IPramixRecords::kIid, reinterpret_cast<void**>(&records));
    return records;
  }
  static CComPtr<IPramixRecord> AsRecord(IDispatch* dispatch) {
    CComPtr<IPramixRecord> record;
    if (dispatch) dispatch->QueryInterface(IPramixRecord::kIid, reinterpret_cast<void**>(&record));
    return record;
  }
  // The file names the walk of a filter gives, GetFirst then GetNext.
  std::vector<std::string> Walk(IPramixRecords& records, LONG filter) {
    // Each record the walk gives is opened by the host as a side effect, so one walk can change
    // what a later one finds.
    std::vector<std::string> names;
    CComPtr<IDispatch> next;
    EXPECT_EQ(records.GetFirst(CComVariant(filter), &next), S_OK);
    while (next) {
      CComBSTR path;
      AsRecord(next)->GetVsfPath(&path);
      names.push_back(fs::path(CString(path.m_str).GetString()).filename().string());
      // Released before the next call, since GetNext writes a new reference into the same
      // variable. A null pointer after the call ends the loop.
      next = nullptr;
      EXPECT_EQ(records.GetNext(&next), S_OK);
    }
    return names;
  }

  // The orders work over no engines here.
  kelo::automation::EngineOrderContext OrderContext() const { return {no_engines_}; }

  kelo::app::testing::TemporaryProfile profile_;
  // Declared ahead of the hub, which is made over it: members are destroyed in reverse order, so
  // the hub and its thread go first.
  const kelo::app::CEngineServices no_engines_{};
  std::shared_ptr<FakeHost> host_;
  CManagedObjectPtr<CPramixServerHandler> handler_;
};

// Covers registration and fan-out with two servers and three collections, two of them from the
// same server. A record event has to reach every collection once, while alarms go to the sink of
// the server itself.
TEST_F(Automation, TheHubKnowsItsLiveServersAndFansEventsOutToEveryCollection) {
  CComPtr<CComPramixServer> first = MakeServer();
  CComPtr<CComPramixServer> second = MakeServer();
  EXPECT_TRUE(handler_->IsRegistered(first.Get()));
  CComPtr<IPramixRecords> a = Records(*first);
  CComPtr<IPramixRecords> b = Records(*first);
  CComPtr<IPramixRecords> c = Records(*second);
  CComPtr<RecordingSink> sinks[] = {Advise(a, DIID__IPramixRecordsEvents), Advise(b, DIID__IPramixRecordsEvents),
                                    Advise(c, DIID__IPramixRecordsEvents)};
  CComPtr<RecordingSink> alarms = Advise(first->GetUnknown(), DIID__IPramixServerEvents);

  const CKeloStorage record = MakeRecord({});
  handler_->NotifyRecordEvent(record, srreRecordStart);
  handler_->NotifyAlarm(true);
  handler_->NotifyAlarm(false);
  for (auto& sink : sinks) {
    // Exactly one entry, so the alarms have not leaked into the collections and the event was not
    // told twice to the two that share a server.
    ASSERT_EQ(sink->heard, (std::vector<std::pair<DISPID, LONG>>{{1, srreRecordStart}}));
    EXPECT_EQ(CComPtr<CComPramixRecord>(static_cast<CComPramixRecord*>(AsRecord(sink->records[0]).Get()))
                  ->GetStorage().GetUnknown(),
              record.GetUnknown());
  }
  // Switching the alarm on and off gives -1 and then 0, both under dispatch id 1.
  EXPECT_EQ(alarms->heard, (std::vector<std::pair<DISPID, LONG>>{{1, -1}, {1, 0}}));

  // Kept only for comparing: IsRegistered looks for the address in its list and never follows the
  // pointer, so asking after the object is gone is fine.
  const kelo::app::CComPramixServerBase* gone = first.Get();
  // Its collections are still held here, so this also shows that a collection does not keep its
  // server alive.
  first = nullptr;
  EXPECT_FALSE(handler_->IsRegistered(gone));
  EXPECT_TRUE(handler_->HasClients());
  second = nullptr;
  EXPECT_FALSE(handler_->HasClients());
}

// Releases the objects from the top down and checks what the survivors can still do. Reading goes
// on at each stage, while anything that needs the released owner answers that it is disconnected.
TEST_F(Automation, LinksBetweenServerCollectionAndRecordDoNotDangle) {
  const std::string path = host_->Add("r.vsf", MakeRecord({}), false);
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  CComPtr<RecordingSink> sink = Advise(records, DIID__IPramixRecordsEvents);
  EXPECT_EQ(server->CollectionCount(), 1u);

  // The server goes first: the collection keeps working, hears nothing more.
  server = nullptr;
  CComPtr<IDispatch> found;
  EXPECT_EQ(records->Get(CComVariant(path.c_str()), &found), S_OK);
  ASSERT_TRUE(found);
  // Then the collection: its record reads on, its requests are cut off.
  records = nullptr;
  CComBSTR charge;
  EXPECT_EQ(AsRecord(found)->GetChargeNumber(&charge), S_OK);
  EXPECT_EQ(std::string(CString(charge.m_str).GetString()), "C-100");
  CComVariant value;
  // Reading the charge number needs only the record's storage, but a request goes through the
  // collection, which is gone by now.
  EXPECT_EQ(AsRecord(found)->Request(srrtThumbnail, &value, nullptr), RPC_E_DISCONNECTED);

  // A collection that outlives its server's disconnect answers no more.
  CComPtr<CComPramixServer> other = MakeServer();
  CComPtr<IPramixRecords> cut = Records(*other);
  CComPtr<RecordingSink> cut_sink = Advise(cut, DIID__IPramixRecordsEvents);
  // Here the objects are all still held by the test; the cut comes from the hub. The event raised
  // afterwards must not arrive, and both the server and its collection have to report the
  // disconnect.
  EXPECT_TRUE(handler_->DisconnectClients());
  handler_->NotifyRecordEvent(MakeRecord({}), srreRecordEnd);
  EXPECT_TRUE(cut_sink->heard.empty());
  // A start value that is not the expected one, so that a method which writes nothing would not
  // pass for one that does.
  LONG mode = 7;
  EXPECT_EQ(other->GetMode(&mode), RPC_E_DISCONNECTED);
  CComPtr<IDispatch> none;
  EXPECT_EQ(cut->GetFirst(CComVariant(0), &none), RPC_E_DISCONNECTED);
}

// Refusing a mode is a plain failure and leaves the mode readable as 0, while a null output
// pointer is reported as an invalid argument and not written through.
TEST_F(Automation, TheServerHasNoModeAndRefusesToSetOne) {
  CComPtr<CComPramixServer> server = MakeServer();
  LONG mode = 7;
  EXPECT_EQ(server->SetMode(3), E_FAIL);
  EXPECT_EQ(server->GetMode(&mode), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(server->GetMode(nullptr), E_INVALIDARG);
  EXPECT_EQ(server->GetRecords(CComVariant(), nullptr), E_INVALIDARG);
}

// The five files differ in one trait each, so every filter's result shows which trait it looks at.
// The text file holds a valid record but is missing from all walks, and the record without a
// release section appears only under filter 0.
TEST_F(Automation, FiltersSelectByRelease) {
  host_->Add("a/1-released-open.vsf", MakeRecord({.released = true}), true);
  host_->Add("a/2-recording-open.vsf", MakeRecord({.state = 5}), true);
  host_->Add("b/3-unreleased.vsf", MakeRecord({}), false);
  host_->Add("b/4-no-release-section.vsf", MakeRecord({.release_section = false}), false);
  host_->Add("b/5-notes.txt", MakeRecord({}), false);
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  struct Case {
    LONG filter;
    std::vector<std::string> names;
  };
  // Every record a walk gives is opened as a document, so the walks that
  // select open documents come before those that open more.
  const Case cases[] = {
      {4, {}},
      {2, {"1-released-open.vsf", "2-recording-open.vsf"}},
      {3, {"2-recording-open.vsf", "3-unreleased.vsf"}},
      {1, {"2-recording-open.vsf", "3-unreleased.vsf"}},
      {0, {"1-released-open.vsf", "2-recording-open.vsf", "3-unreleased.vsf", "4-no-release-section.vsf"}},
  };
  // The order of the cases is part of the test. Filter 2 expects two open documents; run after
  // filter 3, it would find "3-unreleased.vsf" open as well.
  for (const Case& c : cases) EXPECT_EQ(Walk(*records, c.filter), c.names) << "filter " << c.filter;

  // GetFirst twice starts over.
  CComPtr<IDispatch> first, again;
  // The two walks must start with the same record. Had the second call gone on from the first, it
  // would have given the next file instead.
  records->GetFirst(CComVariant(0), &first);
  records->GetFirst(CComVariant(0), &again);
  EXPECT_EQ(static_cast<CComPramixRecord*>(AsRecord(first).Get())->GetStorage().GetUnknown(),
            static_cast<CComPramixRecord*>(AsRecord(again).Get())->GetStorage().GetUnknown());
}

// A path is judged by where it leads, not by how it begins: the dotted path and the link both
// start inside the records folder but end outside it, and both are refused.
TEST_F(Automation, OnlyPathsInsideTheRecordsFolderAreOpened) {
  const std::string inside = host_->Add("in.vsf", MakeRecord({}), false);
  const fs::path outside = profile_.root() / "elsewhere.vsf";
  // The target really exists, so a refusal cannot be mistaken for a missing file.
  std::ofstream(outside).put('x');
  fs::create_symlink(outside, profile_.root() / "Records" / "link.vsf");
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  struct Case {
    std::string path;
    HRESULT hr;
  };
  const Case cases[] = {
      {inside, S_OK},
      {outside.string(), E_ACCESSDENIED},
      {(profile_.root() / "Records" / ".." / "elsewhere.vsf").string(), E_ACCESSDENIED},
      {(profile_.root() / "Records" / "link.vsf").string(), E_ACCESSDENIED},
      {"", E_ACCESSDENIED},
  };
  for (const Case& c : cases) {
    CComPtr<IDispatch> record;
    EXPECT_EQ(records->Get(CComVariant(c.path.c_str()), &record), c.hr) << c.path;
  }
  CComPtr<IDispatch> record;
  // A number is not a path at all, so it is an invalid argument and not a denied one.
  EXPECT_EQ(records->Get(CComVariant(5), &record), E_INVALIDARG);
  // The walk passes over the link as well.
  EXPECT_EQ(Walk(*records, 0), std::vector<std::string>{"in.vsf"});
}

// Runs the same four changes against a released and an unreleased record. The first refuses each
// with access denied and keeps "C-100"; the second takes them and reads back "C-200".
TEST_F(Automation, AReleasedRecordRefusesChangesAndOthersAuditThem) {
  const std::string released = host_->Add("released.vsf", MakeRecord({.released = true}), false);
  const std::string open = host_->Add("open.vsf", MakeRecord({}), false);
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  for (const auto& [path, hr] : {std::pair{released, E_ACCESSDENIED}, std::pair{open, S_OK}}) {
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(records->Get(CComVariant(path.c_str()), &dispatch), S_OK);
    CComPtr<IPramixRecord> record = AsRecord(dispatch);
    CComBSTR charge(u"C-200"), program(u"Program 2");
    EXPECT_EQ(record->SetChargeNumber(charge), hr);
    EXPECT_EQ(record->SetProgramName(program), hr);
    EXPECT_EQ(record->SetCycleCounter(CComVariant(42L)), hr);
    EXPECT_EQ(record->SetProperty(nullptr, CComVariant(u"  Tray"), CComVariant(u"3")), hr);
    CComBSTR now;
    record->GetChargeNumber(&now);
    EXPECT_EQ(std::string(CString(now.m_str).GetString()), hr == S_OK ? "C-200" : "C-100");
  }
  // Four entries for eight attempts: refused changes leave no trace in the audit list, and
  // accepted ones appear in the order they were made, with numbers as text.
  EXPECT_EQ(host_->audited, (std::vector<std::pair<ULONG, std::string>>{
                                {8, "C-200"}, {9, "Program 2"}, {12, "42"}, {103, "3"}}));
}

// The PDF path comes from the record's own file name, so "cycle-7.vsf" gives "cycle-7.pdf" in the
// device's PDF folder. Asking must work before any PDF has been written.
TEST_F(Automation, PathsOfARecordAreComputedAndNothingIsMade) {
  const std::string path = host_->Add("cycle-7.vsf", MakeRecord({}), false);
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(Records(*server)->Get(CComVariant(path.c_str()), &dispatch), S_OK);
  CComBSTR pdf;
  EXPECT_EQ(AsRecord(dispatch)->GetPdfPath(&pdf), S_OK);
  const fs::path expected = profile_.root() / "Records" / "device" / "Pdf" / "cycle-7.pdf";
  EXPECT_EQ(std::string(CString(pdf.m_str).GetString()), expected.string());
  // Checks the folder and not just the file, since making the folder early would already be a side
  // effect of a read.
  EXPECT_FALSE(fs::exists(expected.parent_path()));
  CComBSTR vsf;
  EXPECT_EQ(AsRecord(dispatch)->GetVsfPath(&vsf), S_OK);
  EXPECT_EQ(std::string(CString(vsf.m_str).GetString()), path);
}

// Recording outranks released: a record with code 5 and a release date still reports recording,
// and only without that code does the date count. The records are made without a collection, as
// reading the state needs none.
TEST_F(Automation, StatesFollowTheRecordsCodes) {
  struct Case {
    RecordShape shape;
    LONG state;
  };
  const Case cases[] = {
      {{.state = 5}, srrsRecording},
      {{.released = true, .state = 5}, srrsRecording},
      {{.released = true}, srrsReleased},
      {{}, srrsNone},
  };
  for (const Case& c : cases) {
    CComPtr<CComPramixRecord> record = MakeComObject<CComPramixRecord>(host_, MakeRecord(c.shape),
                                                                       std::weak_ptr<CComPramixRecords* const>());
    // Starts at -1 so that a state which is never written fails the comparison.
    LONG state = -1;
    EXPECT_EQ(record->GetState(&state), S_OK);
    EXPECT_EQ(state, c.state);
  }
}

// Users and companies can be read but not added through automation. The second half checks how the
// device's text is put together from its information properties.
TEST_F(Automation, UsersRefuseChangesAndTheDeviceJoinsItsIdentification) {
  host_->users = CKeloStorage::CreateTemporary(1);
  CKeloStorage company = host_->users.CreateStorage("Company");
  company.SetClass(kCompanyClass);
  Set(company, 4, CComVariant(u"Clinic"));
  CComPtr<CComPramixUsers> users = MakeComObject<CComPramixUsers>(host_);
  CComPtr<IDispatch> out;
  CComBSTR name(u"New");
  BSTR* none = nullptr;
  // A null name pointer is caught before the general refusal, so it gives an invalid argument
  // where a proper name gives a plain failure.
  EXPECT_EQ(users->AddCompany(none, &out), E_INVALIDARG);
  EXPECT_EQ(users->AddCompany(&name, &out), E_FAIL);
  EXPECT_EQ(users->AddUser(&name, &name, &out), E_FAIL);
  EXPECT_EQ(users->GetUser(&name, &name, &out), E_FAIL);
  ASSERT_EQ(users->GetCompany(&out), S_OK);
  CComPtr<IPramixCompany> found;
  ASSERT_EQ(out->QueryInterface(IPramixCompany::kIid, reinterpret_cast<void**>(&found)), S_OK);
  CComBSTR company_name;
  EXPECT_EQ(found->GetName(&company_name), S_OK);
  EXPECT_EQ(std::string(CString(company_name.m_str).GetString()), "Clinic");

  struct Case {
    std::vector<std::pair<ULONG, const char16_t*>> properties;
    std::string identification;
  };
  // Values are trimmed and joined with hyphens in property order, and blank or absent ones leave
  // no hyphen behind. So " WD 9 " becomes "WD 9" in the first row, and the last row, with just
  // properties 5 and 10, gives "Maker-77".
  const Case cases[] = {
      {{{4, u"Washer"}, {5, u""}, {6, u" WD 9 "}, {10, u""}, {14, u"C2"}}, "Washer-WD 9-C2"},
      {{{4, u"  "}, {5, u" "}, {6, u""}, {10, u" "}, {14, u""}}, ""},
      {{{5, u"Maker"}, {10, u"77"}}, "Maker-77"},
  };
  for (const Case& c : cases) {
    CKeloStorage record = CKeloStorage::CreateTemporary(1);
    CKeloStorage device = record.CreateStorage("Device");
    device.SetClass(kDeviceClass);
    CKeloStorage information = device.CreateStorage("Information");
    information.SetClass(kDeviceInformationClass);
    for (const auto& [id, text] : c.properties) Set(information, id, CComVariant(text));
    CComPtr<CComPramixDevice> object = MakeComObject<CComPramixDevice>(record);
    CComBSTR text;
    EXPECT_EQ(object->GetIdentification(&text), S_OK);
    EXPECT_EQ(std::string(CString(text.m_str).GetString()), c.identification);
    // The device is read-only as well, whatever the arguments are.
    EXPECT_EQ(object->SetProperty(nullptr, CComVariant(), CComVariant()), E_FAIL);
  }
}

// Requests return S_OK even when they come to nothing; the outcome is told by an event. The test
// follows one request that succeeds, one refused while the first is waiting, one that fails when
// it is run, and a release that nobody can take.
TEST_F(Automation, APdfRequestEndsWithItsOutcomeForEveryClientAndARefusedRequestFailsAtOnce) {
  const std::string path = host_->Add("pdf.vsf", MakeRecord({}), false);
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  CComPtr<RecordingSink> sink = Advise(records, DIID__IPramixRecordsEvents);
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(records->Get(CComVariant(path.c_str()), &dispatch), S_OK);
  CComPtr<IPramixRecord> record = AsRecord(dispatch);
  CComVariant none;
  EXPECT_EQ(record->Request(srrtPdfPreview, &none, nullptr), S_OK);
  // The first request is still queued, so this second one is turned down at once. That is why a
  // failure is heard before anything has run.
  EXPECT_EQ(record->Request(srrtPdfPreview, &none, nullptr), S_OK);
  // Nothing is written during the client's call.
  EXPECT_EQ(sink->heard, (std::vector<std::pair<DISPID, LONG>>{{1, srrePdfPreviewFailed}}));
  // Runs the first request, which adds the success after the failure already heard.
  host_->RunPosted();
  host_->pdf_written = false;
  EXPECT_EQ(record->Request(srrtPdfPreview, &none, nullptr), S_OK);
  host_->RunPosted();
  EXPECT_EQ(sink->heard, (std::vector<std::pair<DISPID, LONG>>{
                             {1, srrePdfPreviewFailed}, {1, srrePdfPreviewAvailable}, {1, srrePdfPreviewFailed}}));
  EXPECT_EQ(record->Request(srrtClearing, &none, nullptr), S_OK);
  // The path was never put in the host's live set, so the release is refused and the failure is
  // heard without running any posted work.
  EXPECT_EQ(sink->heard.back(), (std::pair<DISPID, LONG>{1, srrePdfClearingFailed}));
  EXPECT_EQ(record->Request(srrtThumbnail, &none, nullptr), S_OK);
  // The list holds this one command only, which also shows that the failed release did not close a
  // window that was open already.
  EXPECT_EQ(host_->commands, (std::vector<std::pair<std::string, UINT>>{{"pdf.vsf", kCommandCreateThumbnail}}));
}

// A release goes to the document a device writes, with the flags' rating
// and passed written into the release section as far as they are defined;
// every other record fails at once, and a window opened only for the
// request closes again.
TEST_F(Automation, AReleaseIsHandedToALiveDocumentAndWritesOnlyTheDefinedFlags) {
  // Each flags value carries two numbers in its two low bytes: 0x0201 gives rating 1 and passed 2,
  // and the text "258" is 0x0102, so rating 2 and passed 1. In 0x0003 the rating is not a defined
  // one and in 0x0300 it is 0, so neither row writes a rating.
  const struct {
    const char* name;
    bool released;
    bool live;
    bool open;
    CComVariant flags;
    bool handed;
    LONG rating;  // -1: not written
    LONG passed;
  } rows[] = {
      {"satisfied-not-passed", false, true, true, CComVariant(0x0201L), true, 1, 2},
      {"undefined-rating-no-passed", false, true, true, CComVariant(0x0003L), true, -1, -1},
      {"as-text", false, true, true, CComVariant(u"258"), true, 2, 1},
      {"partial-only", false, true, true, CComVariant(0x0300L), true, -1, 3},
      {"no-flags", false, true, true, CComVariant(), true, -1, -1},
      {"released", true, true, true, CComVariant(0x0201L), false, -1, -1},
      {"from-file-opened-for-it", false, false, false, CComVariant(0x0201L), false, -1, -1},
      {"from-file-already-open", false, false, true, CComVariant(0x0201L), false, -1, -1},
  };
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  CComPtr<RecordingSink> sink = Advise(records, DIID__IPramixRecordsEvents);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CKeloStorage storage = MakeRecord({.released = row.released});
    const std::string path = host_->Add(std::string(row.name) + ".vsf", storage, row.open);
    // Only these rows are accepted by the host's PostRelease; the others have to end in a failure
    // event.
    if (row.live) host_->live.insert(path);
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(records->Get(CComVariant(path.c_str()), &dispatch), S_OK);
    // Its window was closed since the client got the record.
    if (!row.open) host_->Close(path);
    // Host and sink are shared by all rows, so what the previous row and the Get above left in
    // them must go before the request.
    host_->commands.clear();
    host_->releases.clear();
    sink->heard.clear();
    // Request takes a pointer to a variant it may change, so it gets a copy and the table stays
    // constant.
    CComVariant flags = row.flags;
    EXPECT_EQ(AsRecord(dispatch)->Request(srrtClearing, &flags, nullptr), S_OK);
    ASSERT_EQ(host_->releases.size(), row.handed ? 1u : 0u);
    if (row.handed) {
      EXPECT_EQ(host_->releases.front().second->GetKind(), CPramixHandler::kRelease);
    }
    using Heard = std::vector<std::pair<DISPID, LONG>>;
    const Heard failed{{1, srrePdfClearingFailed}};
    EXPECT_EQ(sink->heard, row.handed ? Heard() : failed);
    const bool closed = !host_->commands.empty() && host_->commands.back().second == kCommandCloseRecord;
    // Only the row whose window was shut expects the close command: there the request itself had
    // to open the document. A window that was open before must stay open.
    EXPECT_EQ(closed, !row.open);
    const CKeloStorage release = FindSection(FindSection(storage, kDeviceClass), kReleaseClass);
    // Properties 4 and 5 hold the rating and the passed value. They are looked up in the test's
    // own storage handle, which sees what was written through the automation object.
    for (const auto& [id, expected] : {std::pair{4UL, row.rating}, std::pair{5UL, row.passed}}) {
      const CKeloProperty written = FindProperty(release, id);
      EXPECT_EQ(written.IsValid() ? static_cast<LONG>(written.GetValueULong()) : -1, expected) << "property " << id;
    }
  }
}

// The picture comes from a window, so a record without one yields an empty variant together with
// S_OK, not an error.
TEST_F(Automation, AThumbnailIsThePictureOfTheOpenRecordsWindowAsBytes) {
  const std::string open = host_->Add("open.vsf", MakeRecord({}), true);
  const std::string closed = host_->Add("closed.vsf", MakeRecord({}), false);
  host_->thumbnail = {0x89, 'P', 'N', 'G'};
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  for (const auto& [path, size] : {std::pair{open, 4}, std::pair{closed, 0}}) {
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(records->Get(CComVariant(path.c_str()), &dispatch), S_OK);
    // Get opens the record; the closed one is shut again for the case.
    if (size == 0) host_->Close(path);
    CComVariant picture;
    EXPECT_EQ(AsRecord(dispatch)->GetThumbnail(&picture), S_OK);
    if (size == 0) {
      EXPECT_EQ(picture.vt, VT_EMPTY);
      continue;
    }
    // The bytes arrive as an array of unsigned bytes counted from 0, so four bytes have an upper
    // bound of 3.
    ASSERT_EQ(picture.vt, VT_ARRAY | VT_UI1);
    LONG high = -1;
    SafeArrayGetUBound(picture.parray, 1, &high);
    EXPECT_EQ(high + 1, size);
  }
}

// A request made on the collection turns into one command for each open record it applies to.
// Report and thumbnail requests reach both records, while closing leaves out the one that is still
// recording.
TEST_F(Automation, RequestsOfACollectionGoToTheOpenRecordsAndNeverCloseARecordingOne) {
  host_->Add("done.vsf", MakeRecord({}), true);
  const std::string running = host_->Add("running.vsf", MakeRecord({.state = 5}), true);
  host_->recording.insert(running);
  CComPtr<CComPramixServer> server = MakeServer();
  CComPtr<IPramixRecords> records = Records(*server);
  struct Case {
    LONG type;
    CComVariant value;
    std::vector<std::pair<std::string, UINT>> commands;
  };
  // Closing without a value takes in the open records that are not recording, hence only
  // "done.vsf". Naming the recording file does not force it shut, and the unknown type 7 is
  // accepted but sends no command.
  const Case cases[] = {
      {srrtsReportCurrentRecords, CComVariant(),
       {{"done.vsf", kCommandReportStatus}, {"running.vsf", kCommandReportStatus}}},
      {srrtsReportCurrentRecordsThumbnails, CComVariant(),
       {{"done.vsf", kCommandCreateThumbnail}, {"running.vsf", kCommandCreateThumbnail}}},
      {srrtsCloseRecord, CComVariant(), {{"done.vsf", kCommandCloseRecord}}},
      {srrtsCloseRecord, CComVariant(running.c_str()), {}},
      {srrtsCloseRecord, CComVariant(u""), {}},
      {7, CComVariant(), {}},
  };
  for (const Case& c : cases) {
    host_->commands.clear();
    // A fresh copy for each case, as Request takes a changeable variant.
    CComVariant value(c.value);
    EXPECT_EQ(records->Request(c.type, &value, nullptr), S_OK);
    EXPECT_EQ(host_->commands, c.commands) << "type " << c.type;
  }
}

// Without an installed maker the core has no hub to give, even when asked to create one. With a
// maker the hub is made on the first request that allows it, kept for later ones, and stopped when
// the core object goes.
TEST_F(Automation, TheCoreMakesTheHubOnlyThroughTheInstalledMaker) {
  kelo::app::CHinterlandV71 bare(nullptr);
  EXPECT_EQ(bare.GetServerHandler(true), nullptr);
  bool stopped = false;
  kelo::app::CHinterland::SetServerHandlerMaker([&](kelo::app::CKeloApp*) {
    CManagedObjectPtr<CPramixServerHandler> made = MakeManaged<CPramixServerHandler>(host_, OrderContext());
    made->Start();
    // The slot carries the owning pointer, the plain pointer that is handed out, and the action to
    // run at the end, which here also records that it ran.
    return kelo::app::CHinterland::ServerHandlerSlot{made, made.Get(), [made, &stopped] {
                                                       made->Stop();
                                                       stopped = true;
                                                     }};
  });
  {
    kelo::app::CHinterlandV71 hinterland(nullptr);
    // Asking with false only looks and must not create, so it gives null before the first creation
    // and the existing hub afterwards.
    EXPECT_EQ(hinterland.GetServerHandler(false), nullptr);
    CPramixServerHandler* made = hinterland.GetServerHandler(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsStarted());
    EXPECT_EQ(hinterland.GetServerHandler(false), made);
  }
  // The inner scope has ended, so this is the proof that destroying the core object ran the stop
  // action.
  EXPECT_TRUE(stopped);
  // The maker is set for the class, not for one object, and captures this test's local flag and
  // fixture by reference, so it must not stay installed once the test ends.
  kelo::app::CHinterland::SetServerHandlerMaker(nullptr);
}

}  // namespace
}  // namespace kelo::automation
