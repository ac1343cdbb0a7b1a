// The record database engine over real database files: the layout as a peer
// reads it, files it must leave alone, and the devices and links it adds,
// removes and finds.
#include "engines/database/tests/test_support.h"

#include <functional>

#include "engines/database/database_ids.h"
#include "platform/sys/testing/file_size_limit.h"
#include "store/kelo_store_devices.h"

using kelo::store::CKeloStoreDevices;

namespace kelo::database::test {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

// Every test of this program writes registry values only into a registry
// of its own; the classes it creates come from a copy of the build's.
struct PrivateRegistry {
  PrivateRegistry() {
    const char* build = std::getenv("KELO_REGISTRY_DIR");
    dir = MakeTempDir("registry");
    if (build != nullptr) fs::copy_file(fs::path(build) / "machine.reg", dir / "machine.reg");
    setenv("KELO_REGISTRY_DIR", dir.c_str(), 1);
  }
  ~PrivateRegistry() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
} private_registry;

constexpr char kOtherClass[] = "{11111111-2222-3333-4444-555555555555}";
constexpr char kConnectionClass[] = "{3F2A1C5E-0D4B-4E8A-9C7F-1A2B3C4D5E6F}";

CKeloProperty Put(const CKeloStorage& storage, ULONG id, const char* text) {
  CKeloProperty property = storage.CreateProperty(id);
  property.SetValueString(text, false, true);
  return property;
}

class DatabaseTest : public EngineTest {
 protected:
  // A device as a model hands it in: any class, with the transports it offers.
  CKeloStorage Device(const char* serial) {
    CKeloStorage root = CKeloStorage::CreateTemporary(1);
    roots_.push_back(root);
    CKeloStorage device = root.CreateStorage("Model");
    device.SetClass(kOtherClass);
    CKeloStorage information = device.CreateStorage("0000.Information");
    Put(information, 10, serial);
    device.CreateStorage("Connections").SetClass(kConnectionsClass);
    return device;
  }
  CKeloStorage Connection() {
    CKeloStorage root = CKeloStorage::CreateTemporary(1);
    roots_.push_back(root);
    CKeloStorage connection = root.CreateStorage("0200.Connection");
    connection.SetClass(kConnectionClass);
    Put(connection, 4, "COM1");
    return connection;
  }
  CKeloStorage AddDevice(const char* serial, ULONG flags = 0, bool withConnection = true) {
    CComVariant added;
    const CComVariant connection =
        withConnection ? CComVariant(Connection().GetDispatch()) : CComVariant();
    EXPECT_EQ(engine_->AddDevice(CComVariant(Device(serial).GetDispatch()), connection, CComVariant(flags), &added),
              S_OK);
    return added.vt == VT_DISPATCH ? CKeloStorage(added.pdispVal) : CKeloStorage();
  }
  std::vector<CKeloStorage> roots_;
};

// --- the file -----------------------------------------------------------------

TEST_F(DatabaseTest, NewFileLayoutAsAPeerReadsIt) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  std::string name;
  {
    const CKeloStorage device = AddDevice("SN-17", dbeadfNoNotify | dbeadfNoCommit);
    ASSERT_TRUE(device.IsValid());
    name = device.GetName().str();
    EXPECT_EQ(name.size(), 26u) << name;
    EXPECT_TRUE(device.IsClass(kDeviceClass));
  }
  const LooseLink guidNamed = MakeLink({"{8C1D8A3E-5B7F-4C21-9D3A-0F1E2D3C4B5A}"});
  ASSERT_EQ(engine_->AddLink(guidNamed.AsVariant(), CComVariant(), nullptr), S_OK);
  ASSERT_EQ(engine_->AddLink(MakeLink({"Pramix"}).AsVariant(), CComVariant(), nullptr), S_OK);
  ASSERT_EQ(engine_->Close(), S_OK);

  const std::string layout = Layout(path_);
  for (const std::string& line : {
           std::string("storage / D1B61976-7713-4340-92D8-E3C3932977F6\n"),
           std::string("storage Devices 677A97DA-AF03-4EAB-A596-CB4618F157EE\n"),
           "storage Devices/" + name + " 13A66127-23AF-4680-867E-3C06B57F0887\n",
           "storage Devices/" + name + "/0200.Connection 3F2A1C5E-0D4B-4E8A-9C7F-1A2B3C4D5E6F\n",
           "property Devices/" + name + "/0000.Information 10 SN-17\n",
           "property Devices/" + name + "/0200.Connection 4 COM1\n",
           std::string("storage Links 47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE\n"),
           std::string("storage Links/Pramix 086C5F24-0450-49E9-A915-0EA43157F76B\n"),
           std::string("property Links/Pramix 5 Pramix\n"),
       })
    EXPECT_NE(layout.find(line), std::string::npos) << line << layout;
  EXPECT_EQ(layout.find("Connections"), std::string::npos) << "the offered transports are not copied";
  // A link named by a GUID lives under the compact form of it.
  const std::string compact = CString(CKeloStorage::MakeCompactNameOf(guidNamed.link->GetName())).str();
  EXPECT_NE(layout.find("storage Links/" + compact + " 086C5F24"), std::string::npos) << layout;

  // Open again: what was added is there.
  ASSERT_EQ(OpenFile(path_), S_OK);
  CKeloStoreDevices devices(CKeloStorage(Root().GetStorage(kDeviceListClass)));
  EXPECT_EQ(devices.GetCount(true), 1);
  EXPECT_EQ(engine_->Exists(MakeLink({"Pramix"}).AsVariant()), S_OK);
}

TEST_F(DatabaseTest, WhatTheEngineChangesIsInTheFileBeforeItIsClosed) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  EXPECT_NE(Layout(path_).find("storage Devices 677A97DA"), std::string::npos) << "the new file's device list";
  const std::string name = AddDevice("SN-2").GetName().str();
  ASSERT_EQ(engine_->AddLink(MakeLink({"Pramix"}).AsVariant(), CComVariant(), nullptr), S_OK);
  const std::string layout = Layout(path_);
  EXPECT_NE(layout.find("storage Devices/" + name + " 13A66127"), std::string::npos) << layout;
  EXPECT_NE(layout.find("storage Links/Pramix 086C5F24"), std::string::npos) << layout;
}

TEST_F(DatabaseTest, FilesThatAreNoDatabaseAreLeftAlone) {
  const fs::path foreign = dir_ / "foreign.vdb";
  {
    CKeloStorage other = CKeloStorage::CreateFile(foreign.c_str(), 1);
    ASSERT_TRUE(other.IsValid());
    other.SetClass(kOtherClass);
    other.CreateStorage("Settings");
    other.Commit();
  }
  ASSERT_EQ(OpenFile(path_), S_OK);
  AddDevice("SN-1");
  engine_->Close();
  const fs::path truncated = dir_ / "truncated.vdb";
  std::ofstream(truncated, std::ios::binary) << Bytes(path_).substr(0, 700);
  const fs::path text = dir_ / "text.vdb";
  std::ofstream(text) << "no compound file";
  const fs::path empty = dir_ / "empty.vdb";
  std::ofstream(empty).close();

  for (const fs::path& path : {foreign, truncated, text, empty}) {
    SCOPED_TRACE(path.filename().string());
    ASSERT_EQ(OpenFile(path_), S_OK);
    const std::string before = Bytes(path);
    EXPECT_EQ(OpenFile(path), E_FAIL);
    EXPECT_EQ(Bytes(path), before);
    CComPtr<IDispatch> root;
    EXPECT_EQ(engine_->GetDatabase(&root), E_FAIL) << "a failed open leaves the engine closed";
  }
}

TEST_F(DatabaseTest, OpenRefusesAPathThatIsNoTextAndKeepsTheOpenDatabase) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  EXPECT_EQ(engine_->Open(CComVariant(7L)), E_INVALIDARG);
  CComPtr<IDispatch> root;
  EXPECT_EQ(engine_->GetDatabase(&root), S_OK);
}

// --- devices ------------------------------------------------------------------

TEST_F(DatabaseTest, AddDeviceCopiesItUnderAFreshNameWithTheGivenConnection) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  const CKeloStorage first = AddDevice("SN-1");
  const CKeloStorage second = AddDevice("SN-2", 0, false);
  ASSERT_TRUE(first.IsValid() && second.IsValid());
  EXPECT_NE(first.GetName(), second.GetName());
  EXPECT_TRUE(first.GetStorage("0200.Connection", sofNoCreate).IsValid());
  EXPECT_FALSE(second.GetStorage("0200.Connection", sofNoCreate).IsValid());
  EXPECT_FALSE(first.GetStorage(kConnectionsClass, sofNoCreate).IsValid());
  EXPECT_EQ(first.GetStorage("0000.Information", sofNoCreate).GetProperty(10, sofNoCreate).Build(), "SN-1");

  // Without a Result the device is still added; the caller is told.
  EXPECT_EQ(engine_->AddDevice(CComVariant(Device("SN-3").GetDispatch()), CComVariant(), CComVariant(), nullptr),
            E_POINTER);
  CComPtr<IDispatch> list;
  ASSERT_EQ(engine_->GetDevices(&list), S_OK);
  EXPECT_EQ(CKeloStoreDevices(CKeloStorage(list.Get())).GetCount(true), 3);
}

TEST_F(DatabaseTest, DeleteDeviceRemovesOnlyADeviceOfTheList) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  const CKeloStorage device = AddDevice("SN-1");
  const CComVariant handle(device.GetDispatch());
  EXPECT_EQ(engine_->DeleteDevice(CComVariant(3L), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->DeleteDevice(CComVariant(Device("SN-9").GetDispatch()), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->DeleteDevice(handle, CComVariant(), nullptr), S_OK);
  EXPECT_EQ(engine_->DeleteDevice(handle, CComVariant(), nullptr), E_FAIL);

  // A database whose device list is gone does not get one back.
  ASSERT_TRUE(Root().RemoveStorage("Devices"));
  CComPtr<IDispatch> list;
  EXPECT_EQ(engine_->GetDevices(&list), E_FAIL);
  CComVariant added;
  EXPECT_EQ(engine_->AddDevice(CComVariant(Device("SN-4").GetDispatch()), CComVariant(), CComVariant(), &added),
            E_FAIL);
  EXPECT_FALSE(Root().GetStorage("Devices", sofNoCreate).IsValid());
}

TEST_F(DatabaseTest, AddedDevicesReachTheFileWithOrWithoutACommit) {
  for (ULONG flags : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(flags);
    const fs::path path = dir_ / ("flags" + std::to_string(flags) + ".vdb");
    ASSERT_EQ(OpenFile(path), S_OK);
    const std::string name = AddDevice("SN-1", flags).GetName().str();
    engine_->Close();
    EXPECT_NE(Layout(path).find("storage Devices/" + name + " 13A66127"), std::string::npos);
  }
}

// A commit that cannot write the file says so, and a device whose commit
// failed is not left in the list; once the file may grow the same edits
// are kept.
TEST_F(DatabaseTest, ACommitThatCannotWriteTheFileFailsAndTakesNoDevice) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  AddDevice("SN-0");
  {
    const sys::testing::FileSizeLimit full(fs::file_size(path_));
    for (int i = 1; i <= 5; ++i) AddDevice(("SN-" + std::to_string(i)).c_str(), dbeadfNoCommit);
    EXPECT_EQ(engine_->Commit(), STG_E_WRITEFAULT);
    CComVariant added;
    EXPECT_EQ(engine_->AddDevice(CComVariant(Device("SN-6").GetDispatch()), CComVariant(), CComVariant(), &added),
              STG_E_WRITEFAULT);
    EXPECT_NE(added.vt, VT_DISPATCH);
  }
  EXPECT_EQ(engine_->Commit(), S_OK);
  engine_->Close();
  const std::string layout = Layout(path_);
  std::size_t filed = 0;
  for (std::size_t at = layout.find(" 13A66127"); at != std::string::npos; at = layout.find(" 13A66127", at + 1))
    ++filed;
  EXPECT_EQ(filed, 6u) << layout;
}

// --- links --------------------------------------------------------------------

TEST_F(DatabaseTest, LinksAreAddedFoundAndRemovedByName) {
  ASSERT_EQ(OpenFile(path_), S_OK);
  const LooseLink link = MakeLink({"Pramix"});
  const CKeloStorage device = AddDevice("SN-1");
  EXPECT_EQ(engine_->Exists(link.AsVariant()), E_FAIL) << "no link list yet";
  EXPECT_EQ(engine_->AddLink(link.AsVariant(), CComVariant(), nullptr), S_OK);
  EXPECT_EQ(engine_->AddLink(MakeLink({"Pramix"}).AsVariant(), CComVariant(), nullptr), E_FAIL) << "name taken";
  EXPECT_EQ(engine_->AddLink(MakeLink({""}).AsVariant(), CComVariant(), nullptr), E_FAIL) << "no name";
  EXPECT_EQ(engine_->AddLink(CComVariant(device.GetDispatch()), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->AddLink(CComVariant(1L), CComVariant(), nullptr), E_INVALIDARG);

  EXPECT_EQ(engine_->Exists(link.AsVariant()), S_OK);
  EXPECT_EQ(engine_->Exists(MakeLink({"Other"}).AsVariant()), E_FAIL);
  EXPECT_EQ(engine_->Exists(CComVariant(device.GetDispatch())), E_FAIL) << "devices are no links";
  EXPECT_EQ(engine_->Exists(CComVariant()), E_INVALIDARG);
  EXPECT_EQ(LinkNames(), std::vector<std::string>{"Pramix"});

  EXPECT_EQ(engine_->DeleteLink(MakeLink({"Other"}).AsVariant(), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->DeleteLink(CComVariant(device.GetDispatch()), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->DeleteLink(link.AsVariant(), CComVariant(dbeadfNoCommit), nullptr), S_OK);
  EXPECT_EQ(engine_->Exists(link.AsVariant()), E_FAIL);
  EXPECT_TRUE(LinkNames().empty());
}

// A deletion or a link whose commit cannot write the file is not made: the
// device list and the links stay as the file has them, and once the file
// may grow again it holds what it held.
TEST_F(DatabaseTest, EditsWhoseCommitCannotWriteTheFileFailAndChangeNothing) {
  const struct {
    const char* name;
    std::function<HRESULT(CComEngineDatabase&, const CKeloStorage& device)> edit;
  } cases[] = {
      {"delete device",
       [](CComEngineDatabase& engine, const CKeloStorage& device) {
         return engine.DeleteDevice(CComVariant(device.GetDispatch()), CComVariant(), nullptr);
       }},
      {"add link",
       [](CComEngineDatabase& engine, const CKeloStorage&) {
         return engine.AddLink(MakeLink({"Other"}).AsVariant(), CComVariant(), nullptr);
       }},
      {"delete link",
       [](CComEngineDatabase& engine, const CKeloStorage&) {
         return engine.DeleteLink(MakeLink({"Pramix"}).AsVariant(), CComVariant(), nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir_ / (std::string(c.name) + ".kdb");
    ASSERT_EQ(OpenFile(path), S_OK);
    const CKeloStorage device = AddDevice("SN-1");
    ASSERT_EQ(engine_->AddLink(MakeLink({"Pramix"}).AsVariant(), CComVariant(), nullptr), S_OK);
    const std::string before = Layout(path);
    {
      // Not a byte may be written: a removal may rewrite the file in place.
      const sys::testing::FileSizeLimit full(0);
      EXPECT_EQ(c.edit(*engine_, device), STG_E_WRITEFAULT);
    }
    CComPtr<IDispatch> list;
    ASSERT_EQ(engine_->GetDevices(&list), S_OK);
    ASSERT_EQ(CKeloStoreDevices(CKeloStorage(list.Get())).GetCount(true), 1);
    EXPECT_EQ(LinkNames(), std::vector<std::string>{"Pramix"});
    EXPECT_EQ(engine_->Commit(), S_OK);
    engine_->Close();
    EXPECT_EQ(Layout(path), before);
  }
}

// --- without a database and the engine contract ------------------------------

TEST_F(DatabaseTest, WithoutADatabaseEveryEditFails) {
  const LooseLink link = MakeLink({"Pramix"});
  CComVariant result;
  CComPtr<IDispatch> storage;
  EXPECT_EQ(engine_->AddDevice(CComVariant(Device("SN").GetDispatch()), CComVariant(), CComVariant(), &result),
            E_FAIL);
  EXPECT_EQ(engine_->DeleteDevice(CComVariant(Device("SN").GetDispatch()), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->AddLink(link.AsVariant(), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->DeleteLink(link.AsVariant(), CComVariant(), nullptr), E_FAIL);
  EXPECT_EQ(engine_->Exists(link.AsVariant()), E_FAIL);
  EXPECT_EQ(engine_->GetDatabase(&storage), E_FAIL);
  EXPECT_EQ(engine_->GetDevices(&storage), E_FAIL);
  EXPECT_EQ(engine_->GetLinks(&storage), E_FAIL);
  EXPECT_EQ(engine_->GetLinks(nullptr), E_INVALIDARG);
  EXPECT_EQ(engine_->Commit(), S_OK);
  EXPECT_EQ(engine_->Config(CComVariant("<KeloStorage/>"), nullptr, nullptr, &result), E_FAIL);
  EXPECT_EQ(engine_->Verify(link.AsVariant(), nullptr, nullptr, &result), E_FAIL);
}

TEST_F(DatabaseTest, EngineContract) {
  ULONG locale = 0;
  EXPECT_EQ(engine_->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 0x0400u);
  EXPECT_EQ(engine_->SetNoticeObject(nullptr), E_NOTIMPL);
  EXPECT_EQ(engine_->BootUp(), S_OK);
  EXPECT_EQ(engine_->Maintenance(), E_NOTIMPL);
  EXPECT_EQ(engine_->CheckUp(nullptr), E_NOTIMPL);
  CComVariant object;
  EXPECT_EQ(engine_->GetObject(0, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(engine_->GetObject(0, 0, &object), E_NOTIMPL);
  ASSERT_EQ(OpenFile(path_), S_OK);
  EXPECT_EQ(engine_->ShutDown(), S_OK);
  CComPtr<IDispatch> root;
  EXPECT_EQ(engine_->GetDatabase(&root), E_FAIL);
  CComPtr<IEngineDatabase3> face;
  EXPECT_EQ(engine_->QueryInterface(IID_IEngineDatabase3, reinterpret_cast<void**>(&face)), S_OK);
}

}  // namespace
}  // namespace kelo::database::test
