// The folder transport as the device object drives it: created from the
// build registry, configured with a device storage, started on a watched
// temporary folder with a recording parser and a sink answering folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "transports/file/communication_file.h"
#include "transports/file/file_parameters.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "transports/file/tests/test_support.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/sys/testing/wait_for.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

namespace kelo::commfile {

using kelo::parsers::IParser;
using kelo::transports::CLSID_ComCommunicationFile;
using kelo::transports::DIID__ICommunicationEvents;
using kelo::transports::DISPID_COMMUNICATION_EVENTS_ON_GET_FOLDER;
using kelo::transports::ICommunication;
using kelo::transports::kFolderBackup;
using kelo::transports::kFolderTrace;
using kelo::corelib::CKeloStorage;

namespace {

using namespace std::chrono_literals;
using testing::Exists;
using testing::TempFolder;
using testing::WriteFile;
using transports::VariantToBytes;

// Writes data and requests into one text, so a single comparison checks content, order and number
// of deliveries. The lock is needed because the transport can deliver while the test reads.
class RecordingParser : public ComObject<IParser> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  HRESULT PutData(VARIANT, VARIANT data, IUnknown*) override {
    std::string bytes;
    if (!VariantToBytes(data, &bytes)) return S_OK;  // a tick
    std::lock_guard<std::mutex> hold(lock);
    text += bytes;
    return S_OK;
  }
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  HRESULT Request(IUnknown*, VARIANT hint, VARIANT, VARIANT*) override {
    std::lock_guard<std::mutex> hold(lock);
    // The hint is read as a LONG without a look at its type; the mark shows in the text where a
    // file ended.
    text += "<request " + std::to_string(hint.lVal) + ">";
    return S_OK;
  }
  std::string Text() {
    std::lock_guard<std::mutex> hold(lock);
    return text;
  }
  // Waits until the whole text is equal, not merely contained. The text is returned instead of the
  // wait's result, so that after a timeout the failing comparison shows what did arrive.
  std::string WaitFor(const std::string& expected) {
    kelo::sys::testing::WaitFor([&] { return Text() == expected; });
    return Text();
  }

 private:
  std::mutex lock;
  std::string text;
};

// Answers OnGetFolder with the trace and backup folders, nothing for markers.
class FolderSink : public ComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
    // Arguments of a dispatch call stand in reverse order: index 1 holds the first one, the kind
    // of folder, and index 0 the last, through which the answer goes back.
    if (id != DISPID_COMMUNICATION_EVENTS_ON_GET_FOLDER || p->cArgs != 2) return DISP_E_MEMBERNOTFOUND;
    const std::string* folder = p->rgvarg[1].lVal == kFolderTrace    ? &trace
                                : p->rgvarg[1].lVal == kFolderBackup ? &backup
                                                                     : nullptr;
    if (folder != nullptr && !folder->empty()) {
      // Widening char by char is right only for ASCII, so the temporary paths must be ASCII.
      std::u16string wide(folder->begin(), folder->end());
      p->rgvarg[0].pvarVal->vt = VT_BSTR;
      // The caller owns the string and frees it, as is the rule for COM output values.
      p->rgvarg[0].pvarVal->bstrVal = SysAllocString(wide.c_str());
    }
    return S_OK;
  }
  std::string trace;
  std::string backup;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    // A dispatch interface is called through IDispatch alone, so that pointer serves for the event
    // interface.
    return riid == DIID__ICommunicationEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

// Gives each test its own device storage, three temporary folders and a transport that is
// connected to sink and parser but not yet configured or started.
class CommFileTest : public ::testing::Test {
 protected:
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a constructor.
  CommFileTest() {
    root = CKeloStorage::CreateTemporary(1);
    device = root.CreateStorage("Device");
    device.SetClass(CKeloStoreDevice::GetClassId());
    information = device.CreateStorage("0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    // The device model creates the state and the message; stores only write them.
    information.CreateProperty(8).SetValueULong(0, false, true);
    information.CreateProperty(16).SetValueString("", false, true);
    EXPECT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationFile, transport), S_OK);
    sink = MakeComObject<FolderSink>();
    sink->trace = traceFolder.Path();
    sink->backup = backupFolder.Path();
    CComPtr<IConnectionPointContainer> container = transport.As<IConnectionPointContainer>();
    EXPECT_EQ(container->FindConnectionPoint(DIID__ICommunicationEvents, &point), S_OK);
    EXPECT_EQ(point->Advise(sink.Get(), &cookie), S_OK);
    parser = MakeComObject<RecordingParser>();
    EXPECT_EQ(transport->SetParser(parser.Get()), S_OK);
  }
  ~CommFileTest() override {
    // Stop comes before Unadvise so that a running transport keeps its sink to the end. It also
    // runs after tests that have already stopped the transport, so its result is not looked at.
    transport->Stop();
    point->Unadvise(cookie);
  }

  // Valid only after WriteParameters, which creates this section in the device storage.
  CKeloStorage Parameters() {
    return device.GetStorage("0200.Connection").GetStorage("Connection-Parameter");
  }
  // WriteParameters lays down the section, the test's values are put into it, and Configure then
  // takes them over. A failing ASSERT leaves only this helper, not the test.
  void SetUpConnection(DWORD properties, DWORD extras) {
    ASSERT_EQ(transport->WriteParameters(device.GetDispatch()), S_OK);
    CKeloStorage section = Parameters();
    ASSERT_TRUE(section.IsValid());
    section.CreateProperty(sflecpidMainPath).SetValueString(watched.Path().c_str(), false, true);
    section.CreateProperty(sflecpidProperties).SetValueULong(properties, false, true);
    section.CreateProperty(sflecpidExtras).SetValueULong(extras, false, true);
    // Matters for the archive test, which stores the member as CYCLE.TXT and so also covers
    // finding it regardless of case.
    section.CreateProperty(sflecpidPackedFiles).SetValueString("cycle.txt", false, true);
    ASSERT_EQ(transport->Configure(device.GetDispatch()), S_OK);
  }

  // Declared before the transport and so destroyed after it: the folders are still there when it
  // is released.
  TempFolder watched;
  TempFolder traceFolder;
  TempFolder backupFolder;
  CKeloStorage root;
  CKeloStorage device;
  CKeloStorage information;
  CKeloStoreDeviceInformation Info() { return CKeloStoreDeviceInformation(information); }
  CComPtr<ICommunication> transport;
  CComPtr<FolderSink> sink;
  CComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  CComPtr<RecordingParser> parser;
};

TEST_F(CommFileTest, FilesReachTheParserWithHeadAndEndAndAreBackedUp) {
  SetUpConnection(0, cfexForwardFilename | cfexAddEol);
  CKeloStorage connection = device.GetStorage("0200.Connection");
  EXPECT_EQ(CString(connection.GetProperty(5).GetValue().bstrVal), "{465FCEFB-65C5-486D-9E75-0FF7BD1B1EF9}");
  EXPECT_EQ(transport->Send(CComVariant("x")), E_NOTIMPL);

  ASSERT_EQ(transport->Start(), S_OK);
  EXPECT_EQ(transport->Start(), E_FAIL) << "already running";
  std::string path = watched / "cycle.txt";
  WriteFile(path, "DATA");
  // cfexForwardFilename gives the head line, cfexAddEol the line break behind DATA, and the
  // parser's Request the closing mark.
  std::string expected = "KeloFile:" + path + "\nDATA\n<request 1>";
  EXPECT_EQ(parser->WaitFor(expected), expected);
  // The file may go later than its text arrives, so this needs a wait of its own. The backup is
  // then read without one: it must exist by the time the original is gone.
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return !Exists(path); }));
  EXPECT_EQ(testing::ReadFile(backupFolder / "cycle.txt"), "DATA");
  EXPECT_GT(std::filesystem::file_size(traceFolder / "TraceFle.bin"), 11u);
  EXPECT_EQ(Info().GetState(), 3u);

  // The parser's state stays while the folder stays watched.
  Info().SetState(CKeloStoreDeviceInformation::STATE_RECORDING, false);
  WriteFile(watched / "next.txt", "N");
  // The recorder is not emptied in between, so the text must grow by exactly this file; a second
  // delivery of cycle.txt would show.
  std::string more = expected + "KeloFile:" + (watched / "next.txt") + "\nN\n<request 1>";
  EXPECT_EQ(parser->WaitFor(more), more);
  // 5 is the STATE_RECORDING set above: taking in another file has not overwritten it.
  EXPECT_EQ(Info().GetState(), 5u);

  EXPECT_EQ(transport->Stop(), S_OK);
  EXPECT_EQ(Info().GetState(), 1u);
}

TEST_F(CommFileTest, ArchivesAreReadAndADamagedOneIsKeptAndShown) {
  SetUpConnection(cfpZip, 0);
  // Starts like a zip file but has no directory, so opening it as an archive fails. Both archives
  // are there before Start and must be found without a change notification.
  WriteFile(watched / "broken.zip", "PK\x03\x04 not really");
  testing::WriteZip(watched / "good.zip", {{"CYCLE.TXT", "ZIPPED"}});
  ASSERT_EQ(transport->Start(), S_OK);
  // Nothing of the broken archive may reach the parser, whichever of the two is read first.
  EXPECT_EQ(parser->WaitFor("ZIPPED<request 1>"), "ZIPPED<request 1>");
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return !Info().GetDeviceMessage().IsEmpty(); }));
  EXPECT_NE(std::string(Info().GetDeviceMessage().GetString()).find("broken.zip"), std::string::npos);
  EXPECT_TRUE(Exists(watched / "broken.zip"));
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return !Exists(watched / "good.zip"); }));
}

// A folder left empty or not there is said in the device message while
// the transport waits for it; the message goes once the folder is watched.
TEST_F(CommFileTest, AFolderThatCannotBeWatchedIsSaidUntilItIsThere) {
  const std::string missing = watched / "not yet";
  // For the empty folder there is no name to look for: an empty text is found in any message, so
  // only the message's presence is checked.
  struct Case {
    std::string folder;
    std::string said;
  } cases[] = {{"", ""}, {missing, missing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ASSERT_EQ(transport->WriteParameters(device.GetDispatch()), S_OK);
    Parameters().CreateProperty(sflecpidMainPath).SetValueString(c.folder.c_str(), false, true);
    ASSERT_EQ(transport->Configure(device.GetDispatch()), S_OK);
    ASSERT_EQ(transport->Start(), S_OK);
    EXPECT_TRUE(kelo::sys::testing::WaitFor([&] {
      std::string message = Info().GetDeviceMessage().GetString();
      // Looking for the folder's name also keeps a message left from the first case from
      // satisfying the second.
      return !message.empty() && message.find(c.said) != std::string::npos;
    })) << Info().GetDeviceMessage().GetString();
    EXPECT_EQ(transport->Stop(), S_OK);
  }
  // Start follows without a new Configure: the last case left this folder in the transport's
  // settings.
  std::filesystem::create_directory(missing);
  ASSERT_EQ(transport->Start(), S_OK);
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return Info().GetDeviceMessage().IsEmpty(); }));
  WriteFile(missing + "/late.txt", "LATE");
  EXPECT_EQ(parser->WaitFor("LATE<request 1>"), "LATE<request 1>");
}

TEST_F(CommFileTest, StartNeedsDeviceInformation) {
  EXPECT_EQ(transport->Start(), E_FAIL) << "not configured";
  SetUpConnection(0, 0);
  // Removed after Configure, so Start itself has to notice that it is missing.
  device.RemoveStorage("0000.Information");
  EXPECT_EQ(transport->Start(), E_FAIL);
}

}  // namespace
}  // namespace kelo::commfile
