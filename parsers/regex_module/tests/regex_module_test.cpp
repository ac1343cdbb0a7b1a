// The shared pieces of the regex printout parsers: configuration as data,
// rows that do not compile reported rather than lost, the device subtype
// reaching the handler, and the module texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "record_format/device_information.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/regex_module/regex_module_texts.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

using kelo::parsers::CComParserExt;
using kelo::parsers::CComParserObject;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CParserEvents;
using kelo::parsers::CRegexModuleConfig;
using kelo::parsers::CStatesGeneric;
using kelo::parsers::CStoreDevice;
using kelo::parsers::CTokenAssemblyRegExModule;
using kelo::parsers::gcsConnectedTimeout;
using kelo::parsers::gcsDateTimeHandling;
using kelo::parsers::gcsOptionalProperties;
using kelo::parsers::gcsRecordSections;
using kelo::parsers::gcsRecordingTimeout;
using kelo::parsers::gcsSampling;
using kelo::parsers::gcsStageFlags;
using kelo::parsers::gcsStageHandling;
using kelo::parsers::kGenericConfigSettingCount;

namespace {

using kelo::parsers::regex::ExpressionRow;
using kelo::parsers::regex::RegexModuleSettings;
using kelo::parsers::IParser;
using kelo::corelib::CManagedObjectPtr;

// Pairs of setting key and value. 60000 is chosen to differ from the 30000 that the same key gives
// when it is not named, so an override that got lost would show.
constexpr std::pair<int, int> kValues[] = {{gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000},
                                           {gcsDateTimeHandling, 1},     {gcsOptionalProperties, 15},
                                           {gcsRecordSections, 1},       {gcsSampling, 1}};

// The named values come back through the getters, while GetSetting answers 0 even for keys that
// are named here. The fourth field of the settings decides that: it is left out here and true in
// the last test of these.
TEST(RegexModuleConfigTest, NamedSettingsOverrideTheDefaultsAndKeysAnswerZero) {
  CManagedObjectPtr<CRegexModuleConfig> config(new CRegexModuleConfig(nullptr, RegexModuleSettings{kValues, 1104, {}}));
  // This key is not among the named ones, so -1 is the default; the same goes for the initial
  // stage of 3 below.
  EXPECT_EQ(config->GetDisconnectedTimeout(), -1);
  EXPECT_EQ(config->GetConnectedTimeout(), 60000);
  EXPECT_EQ(config->GetRecordingTimeout(), 120000);
  EXPECT_EQ(config->GetDateTimeHandling(), 1);
  EXPECT_EQ(config->GetInitialStage(), 3);
  EXPECT_EQ(config->GetOptionalProperties(), 15);
  EXPECT_EQ(config->GetStateNamesStringId(), 1104u);
  EXPECT_EQ(config->GetRecordSections(), 1);
  EXPECT_EQ(config->GetSampling(), 1);
  EXPECT_EQ(config->GetExtraSections(), 0);
  EXPECT_EQ(config->GetRequestHandling(), 0);
  EXPECT_EQ(config->GetRecordingFlags(), 0);
  EXPECT_FALSE(config->RegisterSensors(nullptr));
  // Runs over the whole key range, from 0 up to but not including the count, so the named keys are
  // covered too.
  for (int key = 0; key < kGenericConfigSettingCount; ++key) EXPECT_EQ(config->GetSetting(key), 0) << key;
}

// The handler does nothing, which leaves just the table handling and the device subtype of the
// base class to be tested.
class CTableAssembly : public CTokenAssemblyRegExModule {
 public:
  void OnMatch(const char*, int, int) override {}
};

TEST(RegexModuleTableTest, RowsThatDoNotCompileAreReportedOnceAndTheOthersWork) {
  // The second row lacks its closing parenthesis and the third asks for at least 2 but at most 1
  // repeats. The first and last rows compile, which gives the count of 2 below.
  const ExpressionRow rows[] = {{"^A(\\d+)$", 1}, {"^B(\\d+", 2}, {"^C{2,1}", 3}, {".*$", 0}};
  EXPECT_EQ(kelo::parsers::regex::testing::RowsThatDoNotCompile(rows).size(), 2u);
  CManagedObjectPtr<CTableAssembly> assembly(new CTableAssembly);
  EXPECT_FALSE(assembly->AddExpressions(rows));
  EXPECT_EQ(assembly->GetExpressionCount(), 2u);
  // The number before the colon is the row's token id, not its position; the two agree here only
  // because of how the rows are numbered.
  EXPECT_EQ(assembly->GetRejectedRows(), (std::vector<std::string>{"2: ^B(\\d+", "3: ^C{2,1}"}));

  // No log was set while the rows were added, so the rejected ones had to wait. The first SetLog
  // reports them, and the second must not repeat the report.
  std::vector<std::string> reports;
  kelo::parsers::CParserLog log;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  assembly->SetLog(&log);
  assembly->SetLog(&log);
  // Both rejected rows share a single report, one to a line. The assertion also guards the reads
  // of reports[0] that follow.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("2: ^B(\\d+"), std::string::npos);
  EXPECT_NE(reports[0].find("3: ^C{2,1}"), std::string::npos);
}

// A parser whose handler only keeps what it was told of the device.
class CSubtypeParser : public CComParserExt {
 public:
  // The order matters: the states are built from the configuration and the parse data from the
  // assembly, so each must exist before it is passed on. The assembly is also kept as a member so
  // that Subtype can read it afterwards.
  explicit CSubtypeParser(CParserEvents* events) : CComParserExt(events) {
    config_ = new CRegexModuleConfig(this, RegexModuleSettings{{}, 1104, {}});
    SetStates(new CStatesGeneric(config_.Get()));
    assembly_ = new CTableAssembly;
    SetParseData(new CParseDataExt(assembly_.Get(), nullptr));
  }
  void GetClsidString(CString& out) const override { out = "{3F0C2B9E-5D1A-4C7B-8E2F-6A9D0B1C2E3F}"; }
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override { return config_->CreateStoreDevice(holder); }
  int Subtype() const { return assembly_->GetDeviceSubtype(); }

 private:
  CManagedObjectPtr<CRegexModuleConfig> config_;
  CManagedObjectPtr<CTableAssembly> assembly_;
};

using CComSubtypeParser = CComParserObject<CSubtypeParser, IParser>;

// A stored subtype of 0 must stay distinct from none at all, which leaves the assembly at -1.
// Hence the first two cases have the same value and differ only in whether it is stored.
TEST(ComParserExtTest, DescribingTheDeviceHandsItsSubtypeToTheAssembly) {
  struct Case {
    bool stored;
    LONG value;
    int expected;
  } cases[] = {{false, 0, -1}, {true, 0, 0}, {true, 1, 1}};
  for (const Case& c : cases) {
    kelo::parsers::testing::CTestHost host;
    // The property is written before the host attaches, so that it is already there when the
    // parser describes the device.
    if (c.stored) {
      host.Information()
          .CreateProperty(kelo::record_format::information::kModelVariant.id)
          .SetValueLong(c.value, false, true);
    }
    CComPtr<CComSubtypeParser> object = MakeComObject<CComSubtypeParser>();
    ASSERT_TRUE(object);
    // Creating the object alone does not set a subtype; the change seen below comes from
    // attaching.
    EXPECT_EQ(object->GetParser().Subtype(), -1);
    CComPtr<IParser> parser;
    object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
    ASSERT_EQ(host.Attach(parser.Get()), S_OK);
    EXPECT_EQ(object->GetParser().Subtype(), c.expected) << c.stored << " " << c.value;
    host.Detach();
  }
}

TEST(RegexModuleTextsTest, EveryModuleCarriesItsNameAndTheSharedTexts) {
  constexpr auto table = kelo::parsers::regex::ModuleStringTable(u"Acme");
  // The module's own name takes the first entry, ahead of 16 shared texts. The table with the
  // result words has four more, hence 21.
  ASSERT_EQ(table.size(), 17u);
  EXPECT_EQ(table[0].id, 100u);
  EXPECT_EQ(std::u16string(table[0].text), u"Acme");
  // A list is one text with its entries separated by line feeds, five of them here, and it is read
  // by position.
  EXPECT_EQ(std::u16string(table[1].text), u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nInconnu");
  EXPECT_EQ(kelo::parsers::regex::ModuleStringTable<true>(u"Acme").size(), 21u);
  // Texts of a module's own follow the shared ones, with or without the words.
  static constexpr kelo::com::StringEntry kOwn[] = {{20390, u"Own"}};
  constexpr auto own = kelo::parsers::regex::ModuleStringTable<false>(u"Acme", kOwn);
  // 17 entries without the result words plus one own text make 18, so the own text sits at index
  // 17.
  ASSERT_EQ(own.count, 18u);
  EXPECT_EQ(own.entries[17].id, 20390u);
}

// A module's translations leave the ids it words itself alone, and a
// translated list (shown by position) keeps as many entries as the French.
TEST(RegexModuleTextsTest, TranslationsLeaveAModulesOwnWordsAndKeepTheShapeOfTheLists) {
  using kelo::com::StringEntry;
  // Searches only the first count entries and answers "(none)" for an id that is not there, so a
  // missing translation can be told from a wrong one.
  auto text_of = [](const auto& table, UINT id) {
    for (std::size_t i = 0; i < table.count; ++i)
      if (table.entries[i].id == id) return std::u16string(table.entries[i].text);
    return std::u16string(u"(none)");
  };
  // The module words 1104 itself, so the shared English for that id has to be left out, while
  // 20101, which it does not word, is kept.
  static constexpr StringEntry kOwn[] = {{1104, u"Inconnu\nS\u00e9ch\u00e9\nInconnu"}};
  constexpr auto english = kelo::parsers::SharedTranslation(kelo::parsers::regex::kModuleTextsEnglish, kOwn);
  EXPECT_EQ(text_of(english, 1104), u"(none)");
  EXPECT_EQ(text_of(english, 20101), u"Start");
  EXPECT_EQ(text_of(english, 20603), u"(none)") << "the result words only with them";
  // With no own texts passed, the shared German for 1104 stays, and the second table brings in the
  // result words.
  constexpr auto with_words = kelo::parsers::SharedTranslations(kelo::parsers::regex::kModuleTextsGerman,
                                                                kelo::parsers::regex::kResultWordsGerman);
  EXPECT_EQ(text_of(with_words, 1104), u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt");
  EXPECT_EQ(text_of(with_words, 20603), u"Unbekannt");

  // Counts line feeds, which is one less than the number of entries; equal counts therefore mean
  // lists of equal length.
  auto lines = [](std::u16string_view text) { return std::count(text.begin(), text.end(), u'\n'); };
  for (std::span<const StringEntry> translation :
       {std::span<const StringEntry>(kelo::parsers::regex::kModuleTextsEnglish),
        std::span<const StringEntry>(kelo::parsers::regex::kModuleTextsGerman)}) {
    for (const StringEntry& entry : translation) {
      const StringEntry* built_in = nullptr;
      for (const StringEntry& shared : kelo::parsers::regex::kModuleTexts)
        if (shared.id == entry.id) built_in = &shared;
      // A translation needs a built-in text under the same id. The assertion stops the test before
      // the null pointer would be read on the next line.
      ASSERT_NE(built_in, nullptr) << entry.id;
      EXPECT_EQ(lines(entry.text), lines(built_in->text)) << entry.id;
    }
  }
}

// A module registered as the regex modules register theirs answers in the
// interface language, with its own translations where it has them and its
// own words where it has no translation of them.
constexpr kelo::com::StringEntry kAcmeTexts[] = {{1104, u"Inconnu\nS\u00e9ch\u00e9\nInconnu"},
                                                 {20390, u"S\u00e9ch\u00e9"}};
constexpr kelo::com::StringEntry kAcmeEnglish[] = {{20390, u"Dried"}};
constexpr kelo::com::StringEntry kAcmeGerman[] = {{20390, u"Getrocknet"}};
KELO_REGEX_MODULE_OWN_STRINGS(u"Acme parser", kAcmeTexts, kAcmeEnglish, kAcmeGerman);

// LoadString is given only an id, so the language set before it decides the answer. 0x0809 is
// English (United Kingdom), 0x0407 is German, and 0 falls back to the built-in French.
TEST(RegexModuleTextsTest, ARegisteredModuleAnswersInTheInterfaceLanguageWithItsOwnWordsKept) {
  struct Case {
    LANGID language;
    const char16_t* start;
    const char16_t* unknown;
    const char16_t* dried;
  };
  for (const Case& c : {Case{0x0809, u"Start", u"Unknown", u"Dried"},
                        Case{0x0407, u"Beginn", u"Unbekannt", u"Getrocknet"},
                        Case{0, u"D\u00e9but", u"Inconnu", u"S\u00e9ch\u00e9"}}) {
    kelo::com::SetInterfaceLanguage(c.language);
    EXPECT_EQ(kelo::com::LoadString(20101), c.start);
    EXPECT_EQ(kelo::com::LoadString(20603), c.unknown);
    EXPECT_EQ(kelo::com::LoadString(20390), c.dried);
    EXPECT_EQ(kelo::com::LoadString(1104), u"Inconnu\nS\u00e9ch\u00e9\nInconnu")
        << "an own text without a translation of its own keeps its words";
  }
  // The language outlives this test, so it is put back to 0 for the tests that run after it.
  kelo::com::SetInterfaceLanguage(0);
}

// With the fourth field true, GetSetting answers by key: 2000 and 1 as named, and 30000 as the
// default of a key not named. The count and -1 lie just outside the valid keys and give 0.
TEST(RegexModuleConfigTest, AConfigurationOverAnOverrideMapAnswersItsSettingsByKeyToo) {
  constexpr std::pair<int, int> kStageHandling[] = {{gcsRecordingTimeout, 2000}, {gcsStageHandling, 1}};
  CManagedObjectPtr<CRegexModuleConfig> config(
      new CRegexModuleConfig(nullptr, RegexModuleSettings{kStageHandling, 1104, {}, true}));
  EXPECT_EQ(config->GetSetting(gcsStageHandling), 1);
  EXPECT_EQ(config->GetSetting(gcsRecordingTimeout), 2000);
  EXPECT_EQ(config->GetSetting(gcsConnectedTimeout), 30000);
  EXPECT_EQ(config->GetSetting(gcsStageFlags), 0);
  EXPECT_EQ(config->GetSetting(kGenericConfigSettingCount), 0);
  EXPECT_EQ(config->GetSetting(-1), 0);
}

}  // namespace
