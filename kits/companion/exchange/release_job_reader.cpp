/*
 * Turns the text of a release job into a list of named values in one pass of a stream parser,
 * without building a tree. ReadReleaseJob checks the length, sets the quoting options and drives a
 * ReleaseJobWalk, whose callbacks use the parser's depth to tell root, job, section and entry
 * apart. An entry's value name is chosen when its tag opens, its text gathers in between, and the
 * value is appended when the tag closes. A walk serves one document and is dropped, with whatever
 * it gathered, if a step fails.
 */
#include "kits/companion/exchange/release_job_reader.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/xml/xml_stream_parser.h"

namespace kelo::label {
namespace {

using controller::CKeloData;

struct ValueName {
  const char* element;
  const char* name;
};

constexpr ValueName kInfoValues[] = {
    {"FileStamp", "FileStamp"}, {"ProcID", "ProcID"}, {"ProcDataFile", "ProcDatafile"}, {"MedDevice", "D4"},
    {"DevKeloID", "DevKeloID"}, {"Serial", "D10"},    {"CycleCount", "D12"},
};
constexpr ValueName kProcessValues[] = {
    {"State", "7"}, {"KeloCharge", "8"}, {"ProgName", "9"}, {"Result", "10"}, {"ProcStart", "4"}, {"ProcEnd", "5"},
};

// The comparison is exact in case, and null means the element is not taken: "Colour" in an "Info"
// section matches no row, so its text is ignored.
template <std::size_t N>
const char* ValueNameOf(const ValueName (&table)[N], const std::string& element) {
  for (const ValueName& entry : table) {
    if (element == entry.element) return entry.name;
  }
  return nullptr;
}

// Reads while the parser walks: depth 1 the root, 2 the job, 3 its
// sections, 4 the entries whose text or attributes are taken.
class ReleaseJobWalk : public kelo::xmlsp::Parser {
 public:
  explicit ReleaseJobWalk(ReleaseJobMode mode) : mode_(mode) {}

  bool accepted() const { return job_seen_ && section_count_ > 0; }
  CKeloData TakeValues() { return std::move(values_); }

  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    const std::size_t depth = GetDepth();
    if (depth == 1 && name != "OrlanData") return Refuse();
    if (depth == 2) {
      if (!job_seen_ && name != "ReleaseJob") return Refuse();
      // exchange returns the old flag, so in_job_ becomes true for the first child and false for a
      // later one, whose sections are then passed over.
      in_job_ = !std::exchange(job_seen_, true);
    } else if (depth == 3 && in_job_) {
      ++section_count_;
      section_ = name;
    } else if (depth == 4 && in_job_) {
      OpenEntry(name, attributes);
    }
    return true;
  }

  bool OnText(const std::string& text) override {
    // Text is added up, also from elements nested below the entry: "1" in a ProcID and "2" in a
    // child of it give "12".
    if (entry_name_ != nullptr && GetDepth() >= 4) entry_text_ += text;
    return true;
  }

  bool OnTagClose(const std::string& /*name*/) override {
    const std::size_t depth = GetDepth();
    if (depth == 4 && entry_name_ != nullptr) {
      values_.Append(entry_name_, std::move(entry_text_));
      entry_text_.clear();
      entry_name_ = nullptr;
    } else if (depth == 2) {
      in_job_ = false;
    }
    return true;
  }

 private:
  // The parser goes on after a refused start tag unless told to stop.
  bool Refuse() {
    RaiseError(13, "not a release job");
    return false;
  }

  void OpenEntry(const std::string& name, const Attributes& attributes) {
    if (mode_ == ReleaseJobMode::kInstruments) {
      if (section_ == "InstData") values_.Append("Instrument", InstrumentOf(attributes));
      return;
    }
    if (section_ == "Info") entry_name_ = ValueNameOf(kInfoValues, name);
    if (section_ == "ProcData") entry_name_ = ValueNameOf(kProcessValues, name);
  }

  static std::shared_ptr<const CKeloData> InstrumentOf(const Attributes& attributes) {
    auto instrument = std::make_shared<CKeloData>();
    for (const char* key : {"InstrID", "fkInstrParent"}) {
      const auto found = attributes.find(key);
      instrument->Append(key, found != attributes.end() ? found->second : std::string());
    }
    return instrument;
  }

  const ReleaseJobMode mode_;
  bool job_seen_ = false;
  bool in_job_ = false;
  std::size_t section_count_ = 0;
  std::string section_;
  const char* entry_name_ = nullptr;
  std::string entry_text_;
  CKeloData values_;
};

}  // namespace

std::optional<CKeloData> ReadReleaseJob(std::string_view document, ReleaseJobMode mode) {
  if (document.size() > kMaxReleaseJobBytes) return std::nullopt;
  ReleaseJobWalk walk(mode);
  kelo::xmlsp::Parser::Options options;
  options.ApostropheQuotes = true;
  options.BlanksAroundEquals = true;
  walk.SetOptions(options);
  // The walk may have seen a job and taken values in a document that breaks off later, so
  // accepted() alone is not enough; Parse and Finish must succeed before the values are handed
  // out.
  if (!walk.Begin() || !walk.Parse(document) || !walk.Finish() || !walk.accepted()) return std::nullopt;
  return walk.TakeValues();
}

}  // namespace kelo::label
