// The engine's texts and names against real peers: the country list
// against Debian's iso-codes, index keys against Python's hashlib, the
// permission objects' names as compact GUID names, and the property texts
// of the user file's sections.
#include "engines/user/tests/user_engine_fixture.h"

#include <map>
#include <set>
#include <sstream>

#include "platform/corelib/text/compact_name.h"
#include "engines/user/user_ids.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_users_indices.h"

using kelo::corelib::CCompactName;

using kelo::store::CKeloStorePermissions;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreUser;

namespace kelo::user::test {

using kelo::corelib::CKeloStorage;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// Codes given to countries after the list was fixed, and the names the
// list still has for codes whose English short name changed since.
const std::set<std::string> kLaterCodes = {"BQ", "CW", "SS", "SX"};
const std::map<std::string, std::string> kEarlierNames = {
    {"BO", "Bolivia"},           {"CV", "Cape Verde"},
    {"CZ", "Czech Republic"},    {"LY", "Libyan Arab Jamahiriya"},
    {"MF", "Saint Martin"},      {"MK", "Macedonia, the Former Yugoslav Republic of"},
    {"PS", "Palestinian Territory, Occupied"},
    {"SH", "Saint Helena"},      {"SZ", "Swaziland"},
    {"TR", "Turkey"},            {"VE", "Venezuela"},
};

using TextsTest = UserEngineTest;

TEST_F(TextsTest, TheCountryListIsIso3166) {
  // Name and code of every entry, in UTF-8.
  const std::vector<std::string> entries = [] {
    std::vector<std::string> split;
    const std::string choices = kelo::text::AnsiToUtf8(CountryChoices().str());
    std::string entry;
    for (char c : choices) {
      if (c == '\n') {
        split.push_back(entry);
        entry.clear();
      } else {
        entry += c;
      }
    }
    EXPECT_TRUE(entry.empty()) << "the list ends with a line feed";
    return split;
  }();
  ASSERT_EQ(entries.size(), 247u);
  EXPECT_EQ(entries.front(), "") << "an empty entry first";
  EXPECT_EQ(entries[1], "Afghanistan (AF)");
  EXPECT_EQ(entries.back(), "Zimbabwe (ZW)");
  EXPECT_EQ(Text(9073), "France (FR)");
  EXPECT_EQ(Text(9080), "Germany (DE)");

  std::map<std::string, std::string> iso;  // code -> names, tab-separated
  std::set<std::string> withdrawn;
  for (const std::string& line : Lines(RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR
                                                  "/engines/user/tests/iso_countries.py"))) {
    const std::vector<std::string> fields = Split(line);
    if (fields.size() >= 3 && fields[0] == "current") iso[fields[1]] = fields[2] + "\t" + (fields.size() > 3 ? fields[3] : "");
    if (fields.size() >= 3 && fields[0] == "withdrawn") withdrawn.insert(fields[1]);
  }
  ASSERT_GT(iso.size(), 240u) << "iso-codes is installed";

  std::set<std::string> listed;
  for (size_t i = 1; i < entries.size(); ++i) {
    const std::string& entry = entries[i];
    ASSERT_GE(entry.size(), 6u);
    const std::string code = entry.substr(entry.size() - 3, 2);
    const std::string name = entry.substr(0, entry.size() - 5);
    ASSERT_EQ(entry.substr(entry.size() - 5), " (" + code + ")") << entry;
    EXPECT_TRUE(listed.insert(code).second) << "twice: " << code;
    if (iso.count(code) == 0) {
      EXPECT_TRUE(withdrawn.count(code)) << entry << " is no ISO 3166 code";
      continue;
    }
    const std::vector<std::string> names = Split(iso[code]);
    const auto earlier = kEarlierNames.find(code);
    const bool known = earlier != kEarlierNames.end() ? name == earlier->second
                                                      : name == names[0] || (names.size() > 1 && name == names[1]);
    EXPECT_TRUE(known) << entry;
  }
  for (const auto& [code, names] : iso)
    EXPECT_TRUE(listed.count(code) || kLaterCodes.count(code)) << code << " is missing";
}

// A company stores its country as a position in the list: every language
// lists the same code at each position, so a file made in one reads the
// same country in another.
TEST_F(TextsTest, EveryLanguageListsTheSameCountryAtEachPosition) {
  const auto codes = [] {
    std::vector<std::string> listed;
    for (const std::string& entry : Lines(kelo::text::AnsiToUtf8(CountryChoices().str())))
      listed.push_back(entry.size() > 4 ? entry.substr(entry.size() - 4) : entry);
    return listed;
  };
  const std::vector<std::string> english = codes();
  ASSERT_EQ(english.size(), 247u);
  const struct {
    LANGID language;
    const char* germany;
    const char* austria;
  } cases[] = {
      {0x0409, "Germany (DE)", "Austria (AT)"},
      {0x0407, "Deutschland (DE)", "\xC3\x96sterreich (AT)"},
  };
  for (const auto& c : cases) {
    kelo::com::SetInterfaceLanguage(c.language);
    EXPECT_EQ(codes(), english) << c.language;
    EXPECT_EQ(kelo::text::AnsiToUtf8(Text(9080)), c.germany);
    EXPECT_EQ(kelo::text::AnsiToUtf8(Text(9014)), c.austria);
  }
  kelo::com::SetInterfaceLanguage(0);
}

TEST_F(TextsTest, IndexKeysAreThoseOfHashlib) {
  const std::vector<std::string> names = {"Administration", CString(u"Opérateurs").str(), "Martin Anne",
                                          "martin anne", CString(u"Müller Jürgen").str(), "x"};
  std::string input;
  for (const std::string& name : names) input += kelo::text::AnsiToUtf8(name) + "\n";
  TempFolder work("kelo_user");
  WriteFile(work.path() / "names.txt", input);
  const std::vector<std::string> peer = Lines(RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR
                                                         "/engines/user/tests/index_keys.py < '" +
                                                         (work.path() / "names.txt").string() + "'"));
  ASSERT_EQ(peer.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(kelo::store::UserIndexKey(names[i].c_str()).str(), peer[i]) << i;
  EXPECT_TRUE(kelo::store::UserIndexKey("").IsEmpty());
}

TEST_F(TextsTest, PermissionObjectNamesRoundTrip) {
  const auto classes = kelo::store::PermissionObjectClasses();
  ASSERT_EQ(classes.size(), 12u);
  // Through a file: the audit settings hold every object under its name, as
  // a peer reads the file.
  ASSERT_EQ(OpenFile(), S_OK);
  Section(&CComEngineUser::GetAudits);
  ASSERT_EQ(engine_->Close(), S_OK);
  const std::string layout = RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR
                                        "/engines/protocol/tests/olefile_layout.py '" + path_.string() + "'");
  for (const auto& entry : classes) {
    EXPECT_NE(layout.find(std::string("storage Audits/") + entry.storageName + " 4BADBFD9-2663-46FF-AFFE-FB71A3980B05"),
              std::string::npos)
        << entry.storageName;
  }
  // As compact names of 16 bytes. The devices object's name is not one: its
  // last character carries a bit beyond the 128, so it is kept as written.
  for (const auto& entry : classes) {
    GUID guid{};
    const CComBSTR name(entry.storageName);
    const DWORD decoded = CCompactName::GuidFromCompactName(name.m_str, &guid);
    if (std::string(entry.storageName) == "U6r3zuapAjmqqmm5Pz177tjxFi") {
      EXPECT_NE(decoded, 0u);
      continue;
    }
    ASSERT_EQ(decoded, 0u) << entry.storageName;
    EXPECT_EQ(CString(CCompactName::MakeCompactName(guid).m_str).str(), entry.storageName);
  }
}

TEST_F(TextsTest, SectionsAreNamedFormattedAndMaskedFromTheTable) {
  ASSERT_EQ(OpenFile(), S_OK);
  CKeloStoreCompany company(Section(&CComEngineUser::GetCompany));
  EXPECT_EQ(company.GetPropertyName(CKeloStoreCompany::CAPTION), CString(u"Société"));
  EXPECT_EQ(company.GetPropertyName(CKeloStoreCompany::POST_CODE), "Code Postal");
  EXPECT_EQ(company.GetProperty(CKeloStoreCompany::POST_CODE).GetFormat(), "") << "a row without text";
  EXPECT_EQ(company.GetProperty(CKeloStoreCompany::POST_CODE).GetMask(), "");
  EXPECT_EQ(company.GetProperty(CKeloStoreCompany::COUNTRY).GetFormat(), CountryChoices());

  CKeloStorage settings = Section(&CComEngineUser::GetSettings);
  EXPECT_EQ(settings.GetProperty(5).GetName(), CString(u"Déconnexion auto (Minutes)"));
  EXPECT_EQ(settings.GetProperty(5).GetMask(), "[0-9][0-9][0-9][0-9]");
  EXPECT_EQ(settings.GetProperty(4).GetFormat(), "0\n0\n0\n,\n\n1");

  // The first user is the administrator; a later one's group shows the
  // default text until one is chosen.
  CComPtr<IDispatch> first, made;
  ASSERT_EQ(engine_->CreateUser(&first), S_OK);
  EXPECT_EQ(CKeloStoreUser(CKeloStorage(first.Get())).GetGroupName(), "Administration");
  ASSERT_EQ(engine_->CreateUser(&made), S_OK);
  CKeloStorage user(made.Get());
  EXPECT_EQ(user.GetProperty(CKeloStoreUser::FIRST_NAME).GetName(), CString(u"Prénom"));
  EXPECT_EQ(CKeloStoreUser(user).GetGroupName(), "Inconnu");

  CKeloStorage permissions = Groups().GetFirst()->GetStorage().GetStorage(CKeloStorePermissions::GetClassId());
  CKeloStorage records = permissions.GetStorage("Rlqthb14FmybutonOlsqn3c1Ff");
  EXPECT_EQ(records.GetProperty(3).GetName(), "Enregistrements");
  EXPECT_EQ(records.GetProperty(5).GetName(), "Valider");
  EXPECT_EQ(records.GetProperty(5).GetFormat(), "Non\nOui\n-");
  EXPECT_EQ(Text(IDS_MODULE_NAME), "engine_user");
}

// The company and user forms label their fields in the interface language
// of the session that makes the file; French where none is set.
TEST_F(TextsTest, TheFormsAreLabelledInTheInterfaceLanguage) {
  struct Case {
    LANGID language;
    const char* company;
    const char* name;
    const char* city;
    const char* country;
    const char* first_name;
  };
  const Case cases[] = {
      {0, "Soci\xE9t\xE9", "Nom", "Ville", "Pays", "Pr\xE9nom"},
      {0x0409, "Company", "Name", "City", "Country", "First name"},
      {0x0407, "Firma", "Name", "Ort", "Land", "Vorname"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    fs::remove(path_);
    kelo::com::SetInterfaceLanguage(c.language);
    ASSERT_EQ(OpenFile(), S_OK);
    CKeloStoreCompany company(Section(&CComEngineUser::GetCompany));
    EXPECT_EQ(company.GetPropertyName(CKeloStoreCompany::CAPTION).str(), c.company);
    EXPECT_EQ(company.GetPropertyName(CKeloStoreCompany::NAME).str(), c.name);
    EXPECT_EQ(company.GetPropertyName(CKeloStoreCompany::CITY).str(), c.city);
    EXPECT_EQ(company.GetPropertyName(CKeloStoreCompany::COUNTRY).str(), c.country);
    CComPtr<IDispatch> user;
    ASSERT_EQ(engine_->CreateUser(&user), S_OK);
    EXPECT_EQ(CKeloStorage(user.Get()).GetProperty(CKeloStoreUser::FIRST_NAME).GetName().str(), c.first_name);
    kelo::com::SetInterfaceLanguage(0);
    ASSERT_EQ(engine_->Close(), S_OK);
  }
}

}  // namespace
}  // namespace kelo::user::test
