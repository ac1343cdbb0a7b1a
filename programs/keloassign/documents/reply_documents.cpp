/*
 * Parses a reply document into a small element tree and copies what the caller needs out of it.
 * Each reader goes the same way: ParseDocument bounds and parses the text, JobOf finds the
 * expected job element, and Required fetches the attributes the reply cannot do without. A missing
 * one makes the reader return false. Results are gathered in a local value and handed to the
 * caller's tree, data or rows only once the whole reply was accepted, so a refused reply leaves no
 * partial result there.
 */
#include "programs/keloassign/documents/reply_documents.h"

#include <map>
#include <memory>

#include "platform/corelib/xml/xml_stream_parser.h"
#include "platform/text/code_page.h"

namespace kelo::assign {
namespace {

// Owns its children, so the root keeps the whole tree alive; pointers from First and Attribute
// point into it and end with it. Both return null when there is nothing to give, which callers use
// as their test.
struct Node {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<std::unique_ptr<Node>> children;

  const Node* First() const { return children.empty() ? nullptr : children.front().get(); }
  const std::string* Attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? nullptr : &found->second;
  }
};

// Refuses an element nested deeper than the bound as it opens, so the tree
// never holds more than the bound's depth.
class BoundedTree : public kelo::xmlsp::Parser {
 public:
  static constexpr int kRefusedElement = 100;

  std::unique_ptr<Node> Root() { return std::move(root_); }

  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    // An event's false answer does not stop the parser; an error does.
    if (path_.size() >= kMaxReplyDepth || (path_.empty() && root_)) {
      RaiseError(kRefusedElement, "nested too deep or a second root");
      return false;
    }
    auto node = std::make_unique<Node>(Node{name, attributes, {}, {}});
    // Taken before the move, which leaves `node` null. Children are held by pointer, so the
    // entries of path_ stay valid while the vectors of children grow.
    Node* opened = node.get();
    if (path_.empty())
      root_ = std::move(node);
    else
      path_.back()->children.push_back(std::move(node));
    path_.push_back(opened);
    return true;
  }
  bool OnText(const std::string& text) override {
    // Text may arrive in several pieces, so it is appended to the innermost open element; text
    // outside the root is dropped.
    if (!path_.empty()) path_.back()->text += text;
    return true;
  }
  bool OnTagClose(const std::string& /*name*/) override {
    if (!path_.empty()) path_.pop_back();
    return true;
  }

 private:
  std::unique_ptr<Node> root_;
  std::vector<Node*> path_;
};

// Null stands for every failure: a document over the size limit, which is never parsed, or an
// error in any of the three parser steps.
std::unique_ptr<Node> ParseDocument(std::string_view document) {
  if (document.size() > kMaxReplyDocumentBytes) return nullptr;
  BoundedTree tree;
  kelo::xmlsp::Parser::Options options;
  options.SkipBlankText = true;
  options.ApostropheQuotes = true;
  options.BlanksAroundEquals = true;
  tree.SetOptions(options);
  if (!tree.Begin() || !tree.Parse(document) || !tree.Finish()) return nullptr;
  return tree.Root();
}

// The job element below a known root, when it has `kind`'s name.
const Node* JobOf(const Node* root, std::string_view kind) {
  // Accepts a null root, so callers can pass on a failed parse unchecked. Only the root's first
  // child can be the job.
  if (root == nullptr || (root->name != "OrlanData" && root->name != "MyKeloData")) return nullptr;
  const Node* job = root->First();
  return job != nullptr && job->name == kind ? job : nullptr;
}

// Every attribute of `keys`, or none when one is missing.
std::optional<std::vector<std::string>> Required(const Node& node, std::initializer_list<const char*> keys) {
  // The values come back in the order of `keys`, and callers pick them by position. An attribute
  // that is present but empty counts as there.
  std::vector<std::string> values;
  for (const char* key : keys) {
    const std::string* value = node.Attribute(key);
    if (value == nullptr) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::string Or(const Node& node, const char* key) {
  const std::string* value = node.Attribute(key);
  return value == nullptr ? std::string() : *value;
}

// Takes a null job as well. Callers dereference "nr" and "format" without a test of their own,
// relying on the one made here.
const Node* FirstCharge(const Node* job) {
  const Node* charge = job == nullptr ? nullptr : job->First();
  return charge != nullptr && charge->name == "Charge" && charge->Attribute("nr") && charge->Attribute("format")
             ? charge
             : nullptr;
}

// The instruments below a charge, at any depth the parser allowed.
bool AddInstruments(const Node& parent, std::vector<ChargeTreeItem>& items) {
  // A missing attribute does not stop the walk: the item is still added with an empty text, and
  // the false result tells the caller to drop the whole charge. The recursion goes no deeper than
  // the tree, which BoundedTree limits.
  bool complete = true;
  for (const auto& child : parent.children) {
    const Node& element = *child;
    complete = complete && element.Attribute("name") && element.Attribute("id") && element.Attribute("counterid");
    ChargeTreeItem item{Or(element, "name"), {}, TreeImage::kInstrument,   std::nullopt,
                        Or(element, "id"),   {}, Or(element, "counterid"), {}};
    if (!element.children.empty()) {
      item.image = TreeImage::kWithChildren;
      // The call stands before `complete`, so the children are read even after an earlier element
      // was found lacking.
      complete = AddInstruments(element, item.children) && complete;
    }
    items.push_back(std::move(item));
  }
  return complete;
}

// The nested data becomes a shared constant here, so it must be filled completely before the call.
void AppendNested(CKeloData& data, const char* name, CKeloData nested) {
  data.Append(name, std::make_shared<const CKeloData>(std::move(nested)));
}

// One history charge's rows; `next_nr` the "nr" of the charge after it.
bool HistoryCharge(const Node& charge, const std::string* next_nr, RowNumbers& numbers,
                   std::vector<ChargeListRow>& rows) {
  const auto head = Required(charge, {"nr", "date"});
  const Node* content = charge.First();
  if (!head || content == nullptr) return false;
  const auto load = Required(*content, {"device", "loadid", "inst_name", "inst_content"});
  if (!load) return false;
  const std::string& nr = (*head)[0];
  // An empty prefix leaves the bare number as the row's name, for rows that no command looks up.
  auto add = [&](const std::string& prefix, const char* caption, const std::string& value, RowColours colours) {
    const std::string number = std::to_string(numbers.Next());
    rows.push_back({false, kelo::text::Utf8ToUtf16(prefix + number), kelo::text::Utf8ToUtf16(caption),
                    kelo::text::Utf8ToUtf16(value), colours});
  };
  const std::string& device = (*load)[0];
  // A load id of "0" marks a native charge. Its number goes into the caption and the device into
  // the value, because DocumentOfRow takes a native row's document from the caption.
  if ((*load)[1] == "0") {
    add("NATIVE_CHARGE", nr.c_str(), device, RowColours::kHeader);
    add("", "Process date", (*head)[1], RowColours::kDetail);
    return true;
  }
  add((*load)[2] + "#", "Name", (*load)[2], RowColours::kHeader);
  if (!(*load)[3].empty()) add("INSTRM", "Used instruments", (*load)[3], RowColours::kDetail);
  // Neighbouring charges with the same number share one process document, whose rows follow the
  // last of them. For the numbers 12, 12, 15 the first charge adds only its name and instruments,
  // the second adds these and then document 12 with date and device, and the third closes its own
  // group.
  if (next_nr != nullptr && *next_nr == nr) return true;
  add("CHARGE", "Process document", nr, RowColours::kDetail);
  add("", "Process date", (*head)[1], RowColours::kDetail);
  add("", "Medical device", device, RowColours::kDetail);
  return true;
}

bool HistoryAssignment(const Node& assignment, ChargeListPage page, RowNumbers& numbers,
                       std::vector<ChargeListRow>& rows) {
  const auto head = Required(assignment, {"timestamp", "doctor", "remark"});
  if (assignment.name != "Assignment" || !head) return false;
  rows.push_back({true,
                  kelo::text::Utf8ToUtf16(std::to_string(numbers.Next())),
                  kelo::text::Utf8ToUtf16((*head)[0]),
                  {},
                  RowColours::kCategory});
  // Position counts as well as name: instruments are read only from the first child and materials
  // only from the second.
  const auto& parts = assignment.children;
  if (!parts.empty() && parts[0]->name == "Instruments") {
    const auto& charges = parts[0]->children;
    for (std::size_t i = 0; i < charges.size(); ++i) {
      const std::string* next_nr = i + 1 < charges.size() ? charges[i + 1]->Attribute("nr") : nullptr;
      if (!HistoryCharge(*charges[i], next_nr, numbers, rows)) return false;
    }
  }
  if (parts.size() > 1 && parts[1]->name == "Materials") {
    for (const auto& material : parts[1]->children) {
      // Unlike a charge, a material with missing attributes is not refused; its row shows an empty
      // text.
      const std::string number = std::to_string(numbers.Next());
      rows.push_back({false, kelo::text::Utf8ToUtf16(Or(*material, "m_id") + "#" + number), u"Material",
                      kelo::text::Utf8ToUtf16(Or(*material, "name")), RowColours::kMaterial});
      rows.push_back({false, kelo::text::Utf8ToUtf16(std::to_string(numbers.Next())), u"Manufacturer",
                      kelo::text::Utf8ToUtf16(Or(*material, "manufacturer")), RowColours::kManufacturer});
    }
  }
  // Doctor and remark are shown on the patient view alone, though both attributes are required for
  // either page.
  if (page != ChargeListPage::kPatientView) return true;
  rows.push_back({false, kelo::text::Utf8ToUtf16("DOCTOR" + std::to_string(numbers.Next())), u"Doctor",
                  kelo::text::Utf8ToUtf16((*head)[1]), RowColours::kPerson});
  rows.push_back({false, kelo::text::Utf8ToUtf16("REMARK" + std::to_string(numbers.Next())), u"Remark",
                  kelo::text::Utf8ToUtf16((*head)[2]), RowColours::kPerson});
  return true;
}

}  // namespace

bool ReadUsageAnswer(std::string_view document, ChargeTreeSink& tree) {
  const std::unique_ptr<Node> root = ParseDocument(document);
  const Node* charge = FirstCharge(JobOf(root.get(), "ChargenJob"));
  if (charge == nullptr) return false;
  const std::string& nr = *charge->Attribute("nr");
  const std::string& format = *charge->Attribute("format");
  // A charge already in the tree counts as handled, so a repeated answer neither adds it twice nor
  // fails.
  if (tree.HasCharge(nr)) return true;
  if (format == "FMT_KELO") {
    const std::string* name = charge->Attribute("name");
    if (name == nullptr) return false;
    ChargeTreeItem native{nr, *name, TreeImage::kCharge, TreeImage::kNative, {}, {}};
    native.data.id = "FMT_KELO";
    tree.AddCharge(std::move(native));
    return true;
  }
  // A format known to neither branch is accepted without adding anything.
  if (format != "FMT_ORLAN") return true;
  const auto values = Required(*charge, {"name", "id", "templ", "counterid"});
  if (!values) return false;
  ChargeTreeItem item{nr,
                      (*values)[0],
                      TreeImage::kCharge,
                      charge->children.empty() ? TreeImage::kChargeAlone : TreeImage::kWithChildren,
                      {},
                      {}};
  item.data.id = (*values)[1];
  item.data.type_or_template = (*values)[2];
  item.data.number_or_counter = (*values)[3];
  // Must succeed before AddCharge, so the tree never receives a charge with incomplete
  // instruments.
  if (!AddInstruments(*charge, item.children)) return false;
  tree.AddCharge(std::move(item));
  return true;
}

bool ReadUsageAnswerAsList(std::string_view document, CKeloData& data) {
  const std::unique_ptr<Node> root = ParseDocument(document);
  const Node* charge = FirstCharge(JobOf(root.get(), "ChargenJob"));
  if (charge == nullptr) return false;
  CKeloData nested;
  nested.Append("batchnr", *charge->Attribute("nr"));
  const std::string& format = *charge->Attribute("format");
  nested.Append("format", format);
  if (format == "FMT_ORLAN") {
    const auto values = Required(*charge, {"name", "id", "counterid", "templ"});
    if (!values) return false;
    // Parallel to the attribute list above, entry by entry: "templ" is stored as "template". A
    // change of order in one needs the same in the other.
    const char* names[] = {"name", "id", "counterid", "template"};
    for (std::size_t i = 0; i < values->size(); ++i) nested.Append(names[i], (*values)[i]);
  } else if (format == "FMT_KELO") {
    const std::string* name = charge->Attribute("name");
    if (name == nullptr) return false;
    nested.Append("name", *name);
  }
  // Also reached with any other format; the entry then holds just the batch number and the format.
  AppendNested(data, "Charge", std::move(nested));
  return true;
}

bool ReadWhereUsed(std::string_view document, CKeloData& data) {
  const std::unique_ptr<Node> root = ParseDocument(document);
  const Node* job = JobOf(root.get(), "ReverseBatch");
  const Node* info = job == nullptr ? nullptr : job->First();
  if (info == nullptr || info->name != "Info") return false;
  const auto head = Required(*info, {"charge", "prog", "doc"});
  if (!head) return false;
  CKeloData read;
  read.Append("charge", (*head)[0]);
  read.Append("prog", (*head)[1]);
  read.Append("doc", (*head)[2]);
  for (const auto& assignment : info->children) {
    const std::string* date = assignment->Attribute("id");
    if (date == nullptr) return false;
    CKeloData nested;
    nested.Append("date", *date);
    // An assignment without a child element is kept with its date alone; once there is a child,
    // all three of its attributes are required.
    if (const Node* patient = assignment->First()) {
      const auto person = Required(*patient, {"name", "birth", "insurance"});
      if (!person) return false;
      nested.Append("name", (*person)[0]);
      nested.Append("birth", (*person)[1]);
      nested.Append("insurance", (*person)[2]);
    }
    AppendNested(read, "Date", std::move(nested));
  }
  // Copied only now, because a later assignment could still have refused the reply.
  for (std::size_t i = 0; i < read.Count(); ++i) data.Append(read.At(i)->name, read.At(i)->value);
  return true;
}

bool ReadMaterialCheck(std::string_view document, CKeloData& data) {
  static const char* const kMaterialValues[] = {"MatID",           "MatScanCode",      "MatDescription",
                                                "ManufacturerID",  "ManufacturerCode", "ManufacturerName",
                                                "ManufacturerLink"};
  const std::unique_ptr<Node> root = ParseDocument(document);
  const Node* job = JobOf(root.get(), "MatCheckJob");
  if (job == nullptr) return false;
  const auto head = Required(*job, {"option", "error"});
  if (!head) return false;
  CKeloData read;
  read.Append("option", (*head)[0]);
  read.Append("error", (*head)[1]);
  for (const auto& material : job->children) {
    const std::string* format = material->Attribute("format");
    if (format == nullptr) return false;
    CKeloData nested;
    nested.Append("format", *format);
    // Children with other names are skipped. The values follow the document's order, and a
    // repeated element is appended again.
    for (const auto& value : material->children)
      for (const char* name : kMaterialValues)
        if (value->name == name) nested.Append(name, value->text);
    AppendNested(read, "Material", std::move(nested));
  }
  for (std::size_t i = 0; i < read.Count(); ++i) data.Append(read.At(i)->name, read.At(i)->value);
  return true;
}

bool ReadPatientHistory(std::string_view document, std::optional<ChargeListPage> page, RowNumbers& numbers,
                        std::vector<ChargeListRow>& rows) {
  // Without a page the reply counts as handled: it is not parsed, and neither `numbers` nor `rows`
  // changes.
  if (!page) return true;
  const std::unique_ptr<Node> root = ParseDocument(document);
  const Node* history = JobOf(root.get(), "PatientHistory");
  if (history == nullptr) return false;
  // Holds the rows until every assignment was read. Numbers drawn for a refused reply are not
  // given back, so later names skip them and stay unique.
  std::vector<ChargeListRow> read;
  // An empty history is a valid answer and gives a category and one row saying so, instead of an
  // empty grid.
  if (history->children.empty()) {
    read.push_back(
        {true, kelo::text::Utf8ToUtf16(std::to_string(numbers.Next())), kNotFoundCategory, {}, RowColours::kCategory});
    read.push_back({false, kelo::text::Utf8ToUtf16(std::to_string(numbers.Next())), u"--------------",
                    u"No assignement found", RowColours::kDetail});
  }
  for (const auto& assignment : history->children)
    if (!HistoryAssignment(*assignment, *page, numbers, read)) return false;
  // Appends to what `rows` already holds; clearing it is up to the caller.
  rows.insert(rows.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  return true;
}

}  // namespace kelo::assign
