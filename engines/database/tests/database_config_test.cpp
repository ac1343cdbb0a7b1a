// Config and Verify: link files imported by section, the database's links
// synchronised with a configuration, their registry values switched on and
// off, links verified against a list, and clearing configurations.
#include "engines/database/tests/test_support.h"

#include <algorithm>
#include <cstring>

#include "platform/corelib/system/path_name.h"
#include "platform/oleaut/safearray.h"
#include "engines/database/database_ids.h"

using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;

namespace kelo::database::test {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CPathName;

namespace {

constexpr char kKey[] = "Software\\Pramix\\Link";

std::string Storage(const char* classId, const std::string& inner, const char* name = "S") {
  return std::string("<KeloStorage Name=\"") + name + "\" Class=\"" + classId + "\">" + inner + "</KeloStorage>";
}
std::string Property(int id, const std::string& value, const std::string& extra = "") {
  return "<KeloProperty Id=\"" + std::to_string(id) + "\" Value=\"" + value + "\"" + extra + "/>";
}
std::string DefinitionXml(const Definition& d) {
  return Storage(kRegistryDefinitionClass, Property(20, d.key) + Property(21, d.name) + Property(22, d.type) +
                                               Property(23, d.data) + Property(24, d.exclusive));
}
std::string LinkXml(const char* name, const std::vector<Definition>& definitions = {}, const char* maker = "Maker") {
  std::string inner = Property(5, name) + Property(10, maker) + Property(11, "Product") + Property(12, "Type");
  std::string list;
  for (const Definition& d : definitions) list += DefinitionXml(d);
  if (!list.empty()) inner += Storage(kRegistryDefinitionsClass, list, "RegistryDefinitions");
  return Storage(kLinkClass, inner, name);
}

class ConfigTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    linkFolder_ = dir_ / "links";
    fs::create_directories(linkFolder_);
    host_ = MakeComObject<FakeHost>();
    host_->answers[{kLinkClass, kLinkFolderId}] = linkFolder_.string();
    ASSERT_NE(Connect(engine_, host_), 0u);
    ASSERT_EQ(OpenFile(path_), S_OK);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(u"Software\\Pramix"));
    EngineTest::TearDown();
  }

  // A link file in the link folder, named to the host as the link file.
  fs::path WriteLinkFile(const std::string& body, const char* name = "links.xml") {
    const fs::path path = linkFolder_ / name;
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n" << body;
    host_->answers[{kLinkListClass, ""}] = path.string();
    return path;
  }
  HRESULT Config(const CComVariant& source, ULONG parameter, CComVariant* result = nullptr,
                 CComVariant target = CComVariant()) {
    CComVariant value(parameter);
    CComVariant ignored;
    return engine_->Config(source, &value, &target, result ? result : &ignored);
  }
  HRESULT Switch(ULONG parameter) { return Config(CComVariant(), parameter); }
  void AddToDatabase(const LinkSpec& spec) {
    ASSERT_EQ(engine_->AddLink(MakeLink(spec).AsVariant(), CComVariant(), nullptr), S_OK);
  }

  fs::path linkFolder_;
  CComPtr<FakeHost> host_;
};

// --- link import --------------------------------------------------------------

TEST_F(ConfigTest, ImportTakesTheLinksOfTheSectionsThatTheValueKeeps) {
  WriteLinkFile(Storage(kLinkListClass, LinkXml("Plain") + Storage(kLinkSectionClass, LinkXml("Linked")) +
                                            Storage(kAddOnSectionClass, LinkXml("AddOn"))));
  struct Case {
    ULONG value;
    std::vector<std::string> names;
  };
  for (const Case& c : {Case{dbecpvKeloLink, {"Plain", "AddOn"}}, Case{dbecpvKeloAddOn, {"Plain", "Linked"}},
                        Case{dbecpvKeloLink | dbecpvKeloAddOn, {"Plain", "Linked", "AddOn"}}}) {
    SCOPED_TRACE(c.value);
    CManagedObjectPtr<CKeloStoreLinks> target = CKeloStoreLinks::Create(1);
    CComVariant result;
    ASSERT_EQ(Config(CComVariant(""), c.value, &result, CComVariant(target->GetStorage().GetDispatch())), S_OK)
        << TextOf(result);
    EXPECT_EQ(TextOf(result), "");
    std::vector<std::string> names;
    std::map<std::string, ULONG> kinds;
    for (auto link = target->GetFirst(); link; link = target->GetNext()) {
      names.push_back(link->GetName().str());
      kinds[link->GetName().str()] = link->GetVariant();
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = c.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(kinds["Plain"], 0u);
    if (kinds.count("Linked")) {
      EXPECT_EQ(kinds["Linked"], 1u);
    }
    if (kinds.count("AddOn")) {
      EXPECT_EQ(kinds["AddOn"], 2u);
    }
  }
}

TEST_F(ConfigTest, FolderKeysWithoutDataTakeTheHostsFolder) {
  host_->answers[{kLinkClass, "{8E1A1516-2729-449E-9F9C-130F9F2134A6}"}] = "/data/csv";
  WriteLinkFile(LinkXml("Pramix", {{kKey, "linkfolder", "1", ""}, {kKey, "CsvFolder", "1", ""},
                                   {kKey, "XMLFOLDER", "1", "/given"}, {kKey, "Other", "1", ""}}));
  CManagedObjectPtr<CKeloStoreLinks> target = CKeloStoreLinks::Create(1);
  ASSERT_EQ(Config(CComVariant(""), dbecpvKeloLink, nullptr, CComVariant(target->GetStorage().GetDispatch())), S_OK);
  CManagedObjectPtr<CKeloStoreLink> link = target->FindByName("Pramix");
  ASSERT_TRUE(link);
  std::map<std::string, std::string> data;
  auto definitions = link->GetRegistryDefinitions(false);
  ASSERT_TRUE(definitions);
  for (auto d = definitions->GetFirst(); d; d = definitions->GetNext()) data[d->GetField21().str()] = d->GetField23().str();
  EXPECT_EQ(data["linkfolder"], linkFolder_.string());
  EXPECT_EQ(data["CsvFolder"], "/data/csv");
  EXPECT_EQ(data["XMLFOLDER"], "/given");
  EXPECT_EQ(data["Other"], "");
}

TEST_F(ConfigTest, LinkFilesThatCannotBeReadFailAndImportNothing) {
  const fs::path outside = dir_ / "outside.xml";
  std::ofstream(outside) << Storage(kLinkListClass, LinkXml("Pramix"));
  WriteLinkFile("<KeloStorage Class=\"broken\"><KeloProperty Id=\"5\"", "broken.xml");
  struct Case {
    std::string source;
    UINT error;
  };
  for (const Case& c : {Case{"broken.xml", IDS_ERROR_INVALID_DATA}, Case{outside.string(), IDS_ERROR_LINK_FOLDER},
                        Case{"../outside.xml", IDS_ERROR_LINK_FOLDER}, Case{"missing.xml", IDS_ERROR_INVALID_DATA}}) {
    SCOPED_TRACE(c.source);
    CManagedObjectPtr<CKeloStoreLinks> target = CKeloStoreLinks::Create(1);
    CComVariant result;
    EXPECT_EQ(Config(CComVariant(c.source.c_str()), dbecpvKeloLink, &result,
                     CComVariant(target->GetStorage().GetDispatch())),
              E_FAIL);
    EXPECT_NE(TextOf(result).find(Text(c.error)), std::string::npos) << TextOf(result);
    EXPECT_FALSE(target->HasLinks());
  }
  // Without a link folder no file the caller names is read.
  host_->answers.erase({kLinkClass, kLinkFolderId});
  WriteLinkFile(Storage(kLinkListClass, LinkXml("Pramix")));
  CManagedObjectPtr<CKeloStoreLinks> target = CKeloStoreLinks::Create(1);
  EXPECT_EQ(Config(CComVariant("links.xml"), dbecpvKeloLink, nullptr, CComVariant(target->GetStorage().GetDispatch())),
            E_FAIL);
  EXPECT_FALSE(target->HasLinks());
}

// The host keeps its link file where its settings say, by default beside the
// database and outside the link folder: the file it names is read there.
TEST_F(ConfigTest, TheLinkFileTheHostNamesIsReadOutsideTheLinkFolder) {
  const fs::path beside = dir_ / "KeloLink.ini";
  std::ofstream(beside) << "<?xml version=\"1.0\"?>\n" << Storage(kLinkListClass, LinkXml("Pramix"));
  host_->answers[{kLinkListClass, ""}] = beside.string();
  for (bool with_link_folder : {true, false}) {
    SCOPED_TRACE(with_link_folder ? "with a link folder" : "without a link folder");
    if (!with_link_folder) host_->answers.erase({kLinkClass, kLinkFolderId});
    CManagedObjectPtr<CKeloStoreLinks> target = CKeloStoreLinks::Create(1);
    ASSERT_EQ(Config(CComVariant(""), dbecpvKeloLink, nullptr, CComVariant(target->GetStorage().GetDispatch())), S_OK);
    EXPECT_TRUE(target->HasLinks());
  }
  // The same file handed in by the caller is refused.
  CManagedObjectPtr<CKeloStoreLinks> target = CKeloStoreLinks::Create(1);
  host_->answers[{kLinkClass, kLinkFolderId}] = linkFolder_.string();
  EXPECT_EQ(Config(CComVariant(beside.string().c_str()), dbecpvKeloLink, nullptr,
                   CComVariant(target->GetStorage().GetDispatch())),
            E_FAIL);
  EXPECT_FALSE(target->HasLinks());
}

// --- synchronisation ----------------------------------------------------------

TEST_F(ConfigTest, SynchronisationKeepsAddsAndDropsLinksByTheConfiguration) {
  AddToDatabase({"Gone"});
  AddToDatabase({"Kept", true, {{kKey, "Path", "1", "/kept"}}, "Keeper"});
  WriteLinkFile(Storage(kLinkListClass, LinkXml("Kept") + LinkXml("New1", {{kKey, "Mode", "1", "a"}}) +
                                            LinkXml("New2", {{kKey, "Mode", "1", "b"}}) +
                                            LinkXml("Clash", {{kKey, "Path", "1", "/other"}})));
  const std::string document = Storage(
      kConfigTransferClass, Storage(kLinkListClass, LinkXml("Kept") + LinkXml("New1") + LinkXml("New2") +
                                                        LinkXml("Clash") + LinkXml("Unknown")));
  CComVariant result;
  ASSERT_EQ(Config(CComVariant(document.c_str()), dbecpvLinks, &result), S_OK);
  std::vector<std::string> names = LinkNames();
  std::sort(names.begin(), names.end());
  // New1 and New2 clash only with each other: each is checked against the database alone.
  EXPECT_EQ(names, (std::vector<std::string>{"Kept", "New1", "New2"}));
  const std::string layout = Layout(path_);
  EXPECT_NE(layout.find("storage Links/New2 "), std::string::npos) << "committed before the file is closed";
  EXPECT_EQ(layout.find("storage Links/Gone "), std::string::npos) << layout;
  EXPECT_NE(TextOf(result).find(Text(IDS_LINK_CONFLICT) + ". Keeper - Product - Type. Path, /kept"),
            std::string::npos)
      << TextOf(result);

  // A configuration that names no link leaves every link where it is.
  ASSERT_EQ(Config(CComVariant(Storage(kConfigTransferClass, "").c_str()), dbecpvLinks, &result), S_OK);
  EXPECT_EQ(LinkNames().size(), 3u);
}

TEST_F(ConfigTest, SynchronisationWithoutAReadableLinkFileChangesNothing) {
  AddToDatabase({"Kept"});
  const std::string document = Storage(kLinkListClass, LinkXml("Other"));
  CComVariant result;
  EXPECT_EQ(Config(CComVariant(document.c_str()), dbecpvLinks, &result), S_OK) << "no link file named";
  EXPECT_NE(TextOf(result).find(Text(IDS_ERROR_NO_DATA)), std::string::npos);
  WriteLinkFile("<KeloStorage");
  EXPECT_EQ(Config(CComVariant(document.c_str()), dbecpvLinks, &result), E_FAIL) << "a damaged link file";
  EXPECT_EQ(LinkNames(), std::vector<std::string>{"Kept"});
}

// --- switching the registry values --------------------------------------------

TEST_F(ConfigTest, SwitchingWritesAndRemovesTheValuesOfEnabledLinks) {
  const std::string program = CPathName(CPathName::kProgramFolder).GetFolder().str();
  AddToDatabase({"A", true,
                 {{kKey, "Count", "4", "7"}, {kKey, "Tool", "1", "[INSTALLDIR]tool.exe"}, {kKey, "Plain", "0", "x"}}});
  AddToDatabase({"B", true, {{kKey, "Count", "4", "12"}}});
  AddToDatabase({"Off", false, {{kKey, "Idle", "1", "idle"}}});

  ASSERT_EQ(Switch(dbecpvKeloLinkActivate), S_OK);
  DWORD type = 0;
  EXPECT_EQ(ReadValue(kKey, "Count", &type), "12") << "the last link's data";
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(ReadValue(kKey, "Tool", &type), program + "tool.exe");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(ReadValue(kKey, "Plain"), "x");
  EXPECT_EQ(ReadValue(kKey, "Idle"), "<none>") << "only disabled links name it";

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_WRITE, &key), ERROR_SUCCESS);
  RegSetValueExA(key, "Idle", 0, REG_SZ, reinterpret_cast<const BYTE*>("left"), 5);
  RegCloseKey(key);
  ASSERT_EQ(Switch(dbecpvKeloLinkActivate | dbecpvKeloLinkDeactivate), S_OK) << "deactivation wins";
  for (const char* name : {"Count", "Tool", "Plain", "Idle"}) EXPECT_EQ(ReadValue(kKey, name), "<none>") << name;

  RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(u"Software\\Pramix"));
  EXPECT_EQ(Switch(dbecpvKeloLinkDeactivate), S_OK) << "a missing key is nothing to remove";
}

TEST_F(ConfigTest, SwitchingRefusesConflictsAndKeysOutsideSoftware) {
  struct Case {
    const char* what;
    std::vector<LinkSpec> links;
  };
  const std::vector<Case> cases = {
      {"two texts with other data", {{"A", true, {{kKey, "Path", "1", "/a"}}}, {"B", true, {{kKey, "Path", "1", "/b"}}}}},
      {"types differ", {{"A", true, {{kKey, "Path", "1", "/a"}}}, {"B", true, {{kKey, "Path", "4", "1"}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const LinkSpec& spec : c.links) AddToDatabase(spec);
    EXPECT_EQ(Switch(dbecpvKeloLinkActivate), E_FAIL);
    EXPECT_EQ(ReadValue(kKey, "Path"), "<none>") << "nothing is written";
    for (const LinkSpec& spec : c.links) engine_->DeleteLink(MakeLink(spec).AsVariant(), CComVariant(), nullptr);
  }
  AddToDatabase({"Escape", true, {{"Software\\..\\Environment", "Path", "1", "/evil"}, {kKey, "Fine", "1", "ok"}}});
  EXPECT_EQ(Switch(dbecpvKeloLinkActivate), E_FAIL);
  EXPECT_EQ(ReadValue("Environment", "Path"), "<none>");
  EXPECT_EQ(ReadValue(kKey, "Fine"), "ok") << "the other values are still written";
  EXPECT_EQ(Config(CComVariant(), 0), E_FAIL) << "no document and nothing to switch";
}

// --- verification -------------------------------------------------------------

TEST_F(ConfigTest, VerifyTellsWhetherALinkFitsTheList) {
  AddToDatabase({"Held", true, {{kKey, "Path", "1", "/held"}, {kKey, "Count", "4", "1"}}, "Keeper"});
  CManagedObjectPtr<CKeloStoreLinks> other = CKeloStoreLinks::Create(1);
  AddLinkTo(*other, {"Listed", true, {{kKey, "Path", "1", "/listed"}}});
  const CComVariant database = CComVariant(Root().GetDispatch());
  const CComVariant list = CComVariant(other->GetStorage().GetDispatch());
  const LooseLink device = MakeLink({"NotALink"});
  device.link->GetStorage().SetClass(kDeviceClass);
  struct Case {
    const char* what;
    CComVariant source;
    CComVariant target;
    HRESULT expected;
    bool text;
  };
  const std::vector<Case> cases = {
      {"same data", MakeLink({"Same", true, {{kKey, "Path", "1", "/held"}}}).AsVariant(), CComVariant(), S_OK, false},
      {"new key", MakeLink({"New", true, {{kKey, "Else", "1", "x"}}}).AsVariant(), database, S_OK, false},
      {"other text", MakeLink({"Clash", true, {{kKey, "Path", "1", "/x"}}}).AsVariant(), CComVariant(), E_FAIL, true},
      {"against a list", MakeLink({"Clash", true, {{kKey, "Path", "1", "/x"}}}).AsVariant(), list, E_FAIL, true},
      {"no link", device.AsVariant(), CComVariant(), E_FAIL, false},
      {"no storage", CComVariant(3L), CComVariant(), E_FAIL, false},
      {"target is a link", MakeLink({"Any"}).AsVariant(), MakeLink({"T"}).AsVariant(), E_FAIL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComVariant target = c.target;
    CComVariant result;
    EXPECT_EQ(engine_->Verify(c.source, nullptr, &target, &result), c.expected);
    EXPECT_EQ(result.vt == VT_BSTR, c.text);
    if (c.text) {
      EXPECT_EQ(TextOf(result).find(Text(IDS_LINK_CONFLICT)), 0u) << TextOf(result);
    }
  }
}

// --- clearing configuration ---------------------------------------------------

TEST_F(ConfigTest, ClearingSwitchesTheNamedLinksOnAndOff) {
  AddToDatabase({"On", false});
  AddToDatabase({"Off", true});
  AddToDatabase({"Same", true});
  const std::string document =
      "garbage before " +
      Storage(kDatabaseClass,
              Storage(kLinkListClass,
                      Storage(kLinkClass, Property(5, "On") + Property(13, "0", " Origin=\"1\"")) +
                          Storage(kLinkClass, Property(5, "Off") + Property(13, "1", " Origin=\"0\"")) +
                          Storage(kLinkClass, Property(5, "Same") + Property(13, "0")) +
                          Storage(kLinkClass, Property(5, "Unknown") + Property(13, "0", " Origin=\"1\""))));
  for (ULONG parameter : {0u, static_cast<ULONG>(dbecpvClearing)}) {
    SCOPED_TRACE(parameter);
    CComVariant result;
    EXPECT_EQ(Config(CComVariant(document.c_str()), parameter, &result), S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY) << "against the database only an error text is handed back";
    CKeloStoreLinks links(Links());
    EXPECT_TRUE(links.GetLink("On")->IsEnabled());
    EXPECT_FALSE(links.GetLink("Off")->IsEnabled());
    EXPECT_TRUE(links.GetLink("Same")->IsEnabled()) << "no Origin changes nothing";
  }
  // A missing Parameters is a clearing run too, and a document as bytes is one.
  CKeloStoreLinks(Links()).GetLink("On")->SetEnabled(false, false);
  CComVariant result;
  CComVariant bytes;
  bytes.vt = VT_ARRAY | VT_UI1;
  bytes.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(document.size()));
  void* data = nullptr;
  SafeArrayAccessData(bytes.parray, &data);
  std::memcpy(data, document.data(), document.size());
  SafeArrayUnaccessData(bytes.parray);
  EXPECT_EQ(engine_->Config(bytes, nullptr, nullptr, &result), S_OK);
  EXPECT_TRUE(CKeloStoreLinks(Links()).GetLink("On")->IsEnabled());
}

TEST_F(ConfigTest, ClearingFailuresNameTheirCause) {
  CManagedObjectPtr<CKeloStoreLinks> list = CKeloStoreLinks::Create(1);
  const std::string document = Storage(kDatabaseClass, Storage(kLinkListClass, ""));
  struct Case {
    const char* what;
    std::string document;
    CComVariant target;
    UINT error;
  };
  const std::vector<Case> cases = {
      {"not a database", document, CComVariant(list->GetStorage().GetDispatch()), IDS_ERROR_CONFIGURATION},
      {"not XML", "<KeloStorage Class=\"x\"><KeloStorage>", CComVariant(), IDS_ERROR_INVALID_DATA},
      {"no root", Storage(kDeviceClass, ""), CComVariant(), IDS_ERROR_NO_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComVariant result;
    EXPECT_EQ(Config(CComVariant(c.document.c_str()), dbecpvClearing, &result, c.target), E_FAIL);
    EXPECT_EQ(TextOf(result), Text(c.error));
  }
  CComVariant notStorage(5L);
  CComVariant result;
  EXPECT_EQ(engine_->Config(CComVariant(document.c_str()), nullptr, &notStorage, &result), E_FAIL);
}

}  // namespace
}  // namespace kelo::database::test
