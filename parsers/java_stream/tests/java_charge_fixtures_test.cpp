// The charges the JDK wrote (tests/generator) as the reader sees them: the
// values of each charge's fields at the paths a charge parser looks for,
// checked against what the generator put in; and, where a JDK is at hand,
// freshly generated files give the same events as the committed ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "parsers/java_stream/java_stream_reader.h"
#include "parsers/java_stream/tests/java_stream_recorder.h"
#include "platform/sys/testing/skip_without_peer.h"

namespace {

namespace fs = std::filesystem;
using kelo::parsers::java_stream::CJavaStreamReader;
using kelo::parsers::java_stream::JavaStreamEnd;
using kelo::parsers::java_stream::JavaStreamEvent;
using kelo::parsers::java_stream::JavaStreamListener;
using kelo::parsers::java_stream::testing::Read;

const fs::path kFolder = fs::path(KELO_SOURCE_DIR) / "parsers/java_stream/tests";

// A file that cannot be opened gives an empty string, which then shows up as missing charges or
// events in the tests.
std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Paths as ChargeCollector joins them: an element's type name, then its class, then a field, then
// the type of what the field holds. The constants after this one are built from it, so it must
// stay defined before them.
const std::string kCharge = "Object|kelo.charges.MMM_ChargeData";
const std::string kCycle = kCharge + "|cycleValues|Object|java.util.Hashtable";
const std::string kColumn = kCharge + "|sensorValues|Object|java.util.Vector|elementData|Array|Object";
const std::string kErrors = kCharge + "|errorValues";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What a charge parser takes from one charge: the hash table's keys and
// values (a boxed number's value, a string, a calendar's time), the error
// codes and the sensor columns.
struct Charge {
  std::map<std::string, std::string> cycle;
  std::vector<std::string> errors;
  std::vector<std::vector<std::string>> columns;
  // Set when the Date object opens. Its time lies in block data, which raises no event, so there
  // is no value to compare.
  bool date_read = false;
};

// Keeps the names of the open events as a path and sorts values by where they occur. An event that
// both opens and closes is pushed and popped within one call, so the path is unchanged after it.
class ChargeCollector : public JavaStreamListener {
 public:
  void OnStreamBegin() override { path_.clear(); }
  void OnEvent(const JavaStreamEvent& event) override {
    const std::string here = Join();
    const std::string name = event.PathName();
    // An opening event is not on the path yet, so its name is added here. A closing one still is,
    // so a string's value, which comes with the close, gets the same path as its open.
    const std::string at = event.IsOpen() ? (here.empty() ? name : here + "|" + name) : here;
    // Must come before Open and Value, which write to charges.back().
    if (event.IsOpen() && at == kCharge) charges.emplace_back();
    if (event.IsOpen() && !charges.empty()) Open(at);
    // Raw bytes are preferred because ToText would turn the two bytes of the degree sign in
    // "134\xC2\xB0" "C Universal" into dots. Numbers and booleans leave bytes empty and go through
    // ToText.
    if (event.value && !charges.empty()) Value(at, event.value->bytes.empty() ? event.value->ToText() : event.value->bytes);
    if (event.IsOpen()) path_.push_back(name);
    if (event.IsClose() && !path_.empty()) path_.pop_back();
  }
  void OnStreamEnd(JavaStreamEnd, std::size_t) override { path_.clear(); }

  std::vector<Charge> charges;

 private:
  std::string Join() const {
    std::string text;
    for (const std::string& name : path_) text += (text.empty() ? "" : "|") + name;
    return text;
  }

  void Open(const std::string& at) {
    Charge& charge = charges.back();
    // Matches direct children of the hash table only: a further separator after the prefix means a
    // part of a key or value. Hashtable's own fields loadFactor and threshold are counted as well,
    // but as a pair they leave the odd and even order of the entries intact.
    if (at.rfind(kCycle + "|", 0) == 0 && at.find('|', kCycle.size() + 1) == std::string::npos) {
      ++item_;
      taken_ = false;
    }
    if (at == kColumn) charge.columns.emplace_back();
    if (at == kCharge + "|written|Object|java.util.Date") charge.date_read = true;
  }

  void Value(const std::string& at, const std::string& text) {
    Charge& charge = charges.back();
    // A boxed number or boolean keeps its content in a field named value, a calendar its
    // milliseconds in the field time of java.util.Calendar.
    const bool value = EndsWith(at, "|value") || EndsWith(at, "|java.util.Calendar|time");
    // The first match of an item wins. A reference to a boxed number replays the number's value
    // below it before the reference closes, and taken_ keeps that later close from replacing the
    // value.
    if (at.rfind(kCycle + "|", 0) == 0 && !taken_ &&
        (value || at == kCycle + "|String" || at == kCycle + "|Reference")) {
      taken_ = true;
      // Keys and values alternate, so an odd item is a key and the next one its value: "fabriknr",
      // then "SN-4711". item_ runs on across charges and streams, which works because each
      // complete table adds an even number of items.
      if (item_ % 2 == 1) key_ = text;
      else charge.cycle[key_] = text;
    }
    if (at.rfind(kErrors + "|", 0) == 0 && value) charge.errors.push_back(text);
    // Values go to the column opened last, so the columns keep the order of the stream.
    if (at.rfind(kColumn + "|", 0) == 0 && value && !charge.columns.empty()) charge.columns.back().push_back(text);
  }

  std::vector<std::string> path_;
  int item_ = 0;
  bool taken_ = false;
  std::string key_;
};

std::vector<Charge> Charges(const std::string& bytes) {
  ChargeCollector collector;
  CJavaStreamReader reader(collector);
  reader.Put(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // The top level of a stream stays open after the last byte; Reset ends it.
  reader.Reset();
  return collector.charges;
}

// The values ChargeWriter.java gives its two charges (a part of the
// hash table's seventeen entries, every error and sensor value).
struct Expected {
  std::map<std::string, std::string> cycle;
  std::vector<std::string> errors;
  std::vector<std::vector<std::string>> columns;
};

// The first column holds times 60000 ms apart, the others one sensor each, so there are
// sensorCount + 1 columns. The literal with the degree sign is split because "\xB0C" would read
// the C as another hexadecimal digit.
const Expected kFirst = {
    {{"fabriknr", "SN-4711"}, {"chargnr", "17"}, {"programmname", "134\xC2\xB0" "C Universal"},
     {"chargstart", "1700000000000"}, {"chargende", "1700000240000"}, {"res", "true"}, {"f0Value", "12.5"},
     {"lastbd", "1699913600000"}, {"sensorCount", "2"}, {"stageIdx:1", "2"}, {"stage:1", "70"},
     {"rawData", "not kept"}},
    {},
    {{"1700000000000", "1700000060000", "1700000120000", "1700000180000"},
     {"99.75", "100.25", "100.75", "101.25"},
     {"199.75", "200.25", "200.75", "201.25"}}};

const Expected kSecond = {
    {{"fabriknr", "SN-4711"}, {"chargnr", "18"}, {"programmname", "121 Gummi"}, {"chargstart", "1700003600000"},
     {"res", "false"}, {"sensorCount", "3"}, {"stage:0", "10"}},
    {"50026", "12"},
    {{"1700003600000", "1700003660000", "1700003720000"},
     {"99.75", "100.25", "100.75"},
     {"199.75", "200.25", "200.75"},
     {"299.75", "300.25", "300.75"}}};

void ExpectCharge(const Charge& charge, const Expected& expected) {
  for (const auto& [key, value] : expected.cycle) {
    const auto found = charge.cycle.find(key);
    // Guards the use of found below; on failure it leaves this function, not the calling test.
    ASSERT_NE(found, charge.cycle.end()) << key;
    EXPECT_EQ(found->second, value) << key;
  }
  // Counts the entries that are not listed above too, so a lost or doubled key is noticed.
  EXPECT_EQ(charge.cycle.size(), 17u);
  EXPECT_EQ(charge.errors, expected.errors);
  EXPECT_EQ(charge.columns, expected.columns);
  EXPECT_TRUE(charge.date_read);
}

TEST(JavaChargeFixtures, EachChargeGivesTheValuesItWasWrittenWith) {
  const fs::path fixtures = kFolder / "fixtures";
  const std::string first = FileBytes(fixtures / "charge_first.ser");
  const std::string second = FileBytes(fixtures / "charge_second.ser");
  struct Input {
    const char* name;
    std::string bytes;
  };
  // Two charges in one stream (the second made of references to the
  // first's classes, strings and small numbers), and two streams one after
  // the other without a reset between them.
  for (const Input& input : {Input{"first", first}, Input{"second", second},
                             Input{"one stream", FileBytes(fixtures / "charges_one_stream.ser")},
                             Input{"two streams", first + second}}) {
    SCOPED_TRACE(input.name);
    const std::vector<Charge> charges = Charges(input.bytes);
    // The inputs with two charges are those with a space in their name.
    const bool both = std::string(input.name).find(' ') != std::string::npos;
    // Stops the test before charges[0] or back() could touch an empty vector.
    ASSERT_EQ(charges.size(), both ? 2u : 1u);
    if (input.name != std::string("second")) ExpectCharge(charges[0], kFirst);
    if (both || input.name == std::string("second")) ExpectCharge(charges.back(), kSecond);
  }
}

TEST(JavaChargeFixtures, EveryCutGivesTheSameEvents) {
  const std::string bytes = FileBytes(kFolder / "fixtures/charges_one_stream.ser");
  const auto whole = Read(bytes, {});
  EXPECT_TRUE(whole.log.empty());
  EXPECT_EQ(whole.lines.back(), "end reset 0");
  // One byte per chunk puts a boundary between all neighbouring bytes. The loop below cuts once
  // per reading, at each seventh position, since every try reads the whole file again.
  EXPECT_EQ(Read(bytes, std::vector<std::size_t>(bytes.size(), 1)).lines, whole.lines);
  for (std::size_t at = 1; at < bytes.size(); at += 7) EXPECT_EQ(Read(bytes, {at}).lines, whole.lines) << at;
}

// The bean encoder writes the JDK's version into the document; the rest
// must agree.
std::string WithoutVersion(const std::string& text) {
  // Removes the attribute with its value, so version="17" and version="21" compare equal; text
  // without it comes back unchanged.
  return std::regex_replace(text, std::regex("<java version=\"[^\"]*\""), "<java");
}

TEST(JavaChargeFixtures, TheGeneratorWritesTheCommittedCharges) {
  if (std::system("command -v javac >/dev/null 2>&1") != 0)
    return kelo::sys::testing::SkipOrFailWithoutPeer("no JDK");
  // The process id keeps test runs at the same time out of each other's folder; a leftover of an
  // earlier process with the same id is removed first.
  const fs::path out = fs::temp_directory_path() / ("java_charges_" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string command = "sh '" + (kFolder / "generator/generate.sh").string() + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Walks the committed files, so one the generator no longer writes fails, while an additional
  // fresh file goes unnoticed.
  for (const auto& entry : fs::directory_iterator(kFolder / "fixtures")) {
    const fs::path fresh = out / entry.path().filename();
    SCOPED_TRACE(fresh.string());
    ASSERT_TRUE(fs::exists(fresh));
    const std::string committed = FileBytes(entry.path());
    if (entry.path().extension() == ".ser") {
      // Compares events rather than bytes, so a difference in parts that raise no event, such as
      // block data, does not count.
      EXPECT_EQ(Read(FileBytes(fresh), {}).lines, Read(committed, {}).lines);
    } else {
      EXPECT_EQ(WithoutVersion(FileBytes(fresh)), WithoutVersion(committed));
    }
  }
  fs::remove_all(out);
}

}  // namespace
