// The demonstration program as a user starts it, under an English and a
// German locale: the records it files carry the captions and sensor names
// of the locale's language, and none of the modules' built-in French.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/run_command.h"
#include "platform/text/code_page.h"

namespace {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

namespace fs = std::filesystem;

// Every caption the record stores and every text value, as UTF-8.
void StoredTexts(const CKeloStorage& storage, std::vector<std::string>& texts) {
  for (ULONG id : storage.GetAllPropertyIds()) {
    CKeloProperty property = storage.GetProperty(id, sofNoCreate);
    if (!property.IsValid()) continue;
    texts.push_back(kelo::text::AnsiToUtf8(property.GetName().str()));
    if (property.GetValue().vt == VT_BSTR) texts.push_back(kelo::text::AnsiToUtf8(property.Build().str()));
  }
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    StoredTexts(child, texts);
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(RoadLanguage, TheProgramLabelsItsRecordsInTheLocalesLanguage) {
  struct Case {
    const char* locale;
    std::vector<std::string> labels;  // among the record's texts
  } cases[] = {
      {"en_GB.UTF-8", {"Device name", "Chamber temperature", "Maker"}},
      {"de_DE.UTF-8", {"Ger\xC3\xA4tename", "Kammertemperatur", "Hersteller"}},
  };
  const char* const french[] = {"Nom de l'appareil", "Temp\xC3\xA9rature de chambre", "Entreprise", "Inconnu",
                                "Cycle termin\xC3\xA9"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    kelo::parsers::testing::CTestFolder folder("kelo-road-language");
    const auto run = RunCommand("env -u LC_ALL -u LC_MESSAGES LANG=" + std::string(c.locale) + " " +
                                Quoted(fs::path(KELO_BIN_DIR) / "kelo_demo_run") + " " + Quoted(folder.Path()));
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream listed(run.output);
    std::string first;
    ASSERT_TRUE(std::getline(listed, first)) << run.output;
    first = first.substr(0, first.find('\t'));  // the path, without the cycle's outcome
    std::vector<std::string> texts;
    StoredTexts(CKeloStorage::OpenFile(first.c_str(), smfMultiReader), texts);
    for (const std::string& label : c.labels) EXPECT_TRUE(Holds(texts, label)) << label;
    for (const char* word : french) EXPECT_FALSE(Holds(texts, word)) << word;
  }
}

}  // namespace
