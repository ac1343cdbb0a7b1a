/*
 * Reads a bundle folder of strings.txt, menus.xml and forms.xml into three maps keyed by id and
 * answers lookups from them. Load takes each file through ReadFile, which checks size and
 * encoding, turns XML into an Element tree and validates the content while filling local maps.
 * These replace the members only after all three files have passed. A missing file adds nothing,
 * whereas the first error ends the load. With a reference bundle, ids it does not know are
 * refused.
 */
#include "frame/app/resource_bundle.h"

#include <sys/stat.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/corelib/xml/xml_stream_parser.h"
#include "platform/text/code_page.h"

namespace kelo::app {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // Checked before the loop reads ahead, so a sequence cut off by the end of the text is refused
    // without reading past it.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
      // 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the smallest code that needs that many bytes. C0 80 decodes to
    // 0, below 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The file's bytes; nothing for a missing file. False when it cannot be
// read, is too large or is not UTF-8.
bool ReadFile(const std::string& path, std::optional<std::string>& content, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode)) return (*error = path + ": not a file", false);
  if (static_cast<std::size_t>(st.st_size) > CResourceBundle::kMaxFileBytes)
    return (*error = path + ": file too large", false);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // An empty file sets the fail bit of bytes, not of in, so it passes as an empty text.
  if (!in && !in.eof()) return (*error = path + ": cannot be read", false);
  std::string text = bytes.str();
  // Measured again on the bytes actually read, since the file may have grown after stat.
  if (text.size() > CResourceBundle::kMaxFileBytes) return (*error = path + ": file too large", false);
  if (!IsUtf8(text)) return (*error = path + ": not UTF-8", false);
  content = std::move(text);
  return true;
}

bool ParseNumber(std::string_view text, long long low, long long high, long long& value) {
  if (text.empty()) return false;
  auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x", a leading blank or a plus sign fails, and so does a
  // value too big for long long. On failure value may already be overwritten, so callers read it
  // only after true.
  return result == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ParseId(std::string_view text, UINT& id) {
  long long value = 0;
  // Zero is refused, so it never becomes a key in the maps.
  if (!ParseNumber(text, 1, CResourceBundle::kMaxId, value)) return false;
  id = static_cast<UINT>(value);
  return true;
}

// One line's text with its escapes resolved.
bool Unescape(std::string_view raw, std::string& text) {
  text.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      text += raw[i];
      continue;
    }
    // A backslash at the end of the line has nothing to escape and is refused, as is an unknown
    // letter after one.
    if (++i == raw.size()) return false;
    switch (raw[i]) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case '\\': text += '\\'; break;
      default: return false;
    }
  }
  return true;
}

// A parsed XML element, kept only as far as the bundle files need it.
struct Element {
  std::string name;
  kelo::xmlsp::Parser::Attributes attributes;
  std::vector<std::unique_ptr<Element>> children;
  std::string text;

  // A missing attribute reads as empty, which ParseId and Coordinate refuse but Text accepts as an
  // empty text.
  std::string Attribute(const char* key) const {
    auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
  bool HasAttribute(const char* key) const { return attributes.count(key) != 0; }
};

// Builds the Element tree from the parser's callbacks. open_ is the path from the root to the
// innermost element not yet closed; its last entry receives new children and text. The tree owns
// the elements, open_ merely points to them.
class TreeParser : public kelo::xmlsp::Parser {
 public:
  std::unique_ptr<Element> root;
  std::string error;

  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    // Counts the elements of the whole document, nested ones included, which bounds the size of
    // the tree.
    if (++count_ > CResourceBundle::kMaxEntries) return Refuse("too many elements");
    auto element = std::make_unique<Element>();
    element->name = name;
    element->attributes = attributes;
    // Taken before ownership moves into the tree. It stays valid while the children vector grows,
    // because the vector holds unique_ptrs and the element itself does not move.
    Element* raw = element.get();
    if (open_.empty()) {
      if (root) return Refuse("more than one root element");
      root = std::move(element);
    } else {
      open_.back()->children.push_back(std::move(element));
    }
    open_.push_back(raw);
    return true;
  }
  bool OnText(const std::string& text) override {
    if (!open_.empty()) open_.back()->text += text;
    return true;
  }
  bool OnTagClose(const std::string&) override {
    if (!open_.empty()) open_.pop_back();
    return true;
  }
  void OnError(int code, int line, int column, size_t, const std::string& message) override {
    // The first message wins, so a reason set by Refuse is not replaced by a later parser error.
    if (error.empty()) error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
  }

 private:
  bool Refuse(const char* why) {
    error = why;
    return false;
  }
  std::vector<Element*> open_;
  std::size_t count_ = 0;
};

bool ParseXml(const std::string& text, const std::string& path, std::unique_ptr<Element>& root, std::string* error) {
  TreeParser parser;
  const bool parsed = parser.Begin() && parser.Parse(text) && parser.Finish();
  if (!parsed || !parser.root) {
    *error = path + ": " + (parser.error.empty() ? std::string("no document") : parser.error);
    return false;
  }
  root = std::move(parser.root);
  return true;
}

bool Text(const Element& element, const char* key, std::u16string& text, const std::string& where,
          std::string* error) {
  const std::string value = element.Attribute(key);
  // The limit counts UTF-8 bytes, before the conversion to UTF-16.
  if (value.size() > CResourceBundle::kMaxTextBytes) return (*error = where + ": text too long", false);
  text = kelo::text::Utf8ToUtf16(value);
  return true;
}

bool Coordinate(const Element& element, const char* key, int& value, const std::string& where, std::string* error) {
  long long number = 0;
  if (!ParseNumber(element.Attribute(key), 0, CResourceBundle::kMaxCoordinate, number))
    return (*error = where + ": bad " + key, false);
  value = static_cast<int>(number);
  return true;
}

// Appends the entries below parent in document order and calls itself for each popup. Load starts
// at depth 1. A popup sitting at depth kMaxMenuDepth is refused even when empty, because its own
// call runs one level deeper; this also bounds the recursion.
bool ParseMenuEntries(const Element& parent, int depth, std::vector<MenuEntry>& entries, const std::string& where,
                      std::string* error) {
  if (depth > CResourceBundle::kMaxMenuDepth) return (*error = where + ": menus nested too deep", false);
  for (const auto& child : parent.children) {
    MenuEntry entry;
    if (child->name == "separator") {
      entry.kind = MenuEntry::kSeparator;
    } else if (child->name == "item") {
      entry.kind = MenuEntry::kItem;
      if (!ParseId(child->Attribute("id"), entry.id)) return (*error = where + ": bad item id", false);
      if (!Text(*child, "text", entry.text, where, error)) return false;
    } else if (child->name == "popup") {
      entry.kind = MenuEntry::kPopup;
      if (!Text(*child, "text", entry.text, where, error)) return false;
      if (!ParseMenuEntries(*child, depth + 1, entry.entries, where, error)) return false;
    } else {
      return (*error = where + ": unknown element <" + child->name + ">", false);
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

// Matched exactly, so upper case or a missing kind attribute is refused.
const std::set<std::string> kControlKinds = {"static", "edit", "button", "check", "radio",
                                             "list",   "combo", "group", "control"};

}  // namespace

void CResourceBundle::Clear() {
  strings_.clear();
  menus_.clear();
  forms_.clear();
}

// Returns false with the first failure in error and the bundle empty. An existing folder with none
// of the three files loads successfully as an empty bundle.
bool CResourceBundle::Load(const std::string& folder, const CResourceBundle* reference, std::string* error) {
  std::string ignored;
  // Lets the helpers write through error without testing it for null.
  if (error == nullptr) error = &ignored;
  // Whatever was loaded before is gone even if the load fails. The reference must be a different
  // bundle, since this one is empty from here on.
  Clear();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = folder + ": no such bundle";
    return false;
  }
  std::map<UINT, std::u16string> strings;
  std::map<UINT, MenuResource> menus;
  std::map<UINT, FormTemplate> forms;

  std::optional<std::string> content;
  const std::string strings_path = folder + "/strings.txt";
  if (!ReadFile(strings_path, content, error)) return false;
  if (content) {
    std::istringstream lines(*content);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      // Accepts Windows line ends; otherwise the carriage return would become part of the text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::string where = strings_path + ":" + std::to_string(number);
      const auto tab = line.find('\t');
      UINT id = 0;
      // Only the first tab separates: "12\tA\tB" is id 12 with a text that contains a tab.
      if (tab == std::string::npos || !ParseId(std::string_view(line).substr(0, tab), id))
        return (*error = where + ": bad id", false);
      if (strings.count(id)) return (*error = where + ": id given twice", false);
      // The check runs one way: an id of the reference that is absent here is no error, so a
      // translation may be partial.
      if (reference && !reference->HasString(id)) return (*error = where + ": unknown id", false);
      std::string text;
      if (!Unescape(std::string_view(line).substr(tab + 1), text)) return (*error = where + ": bad escape", false);
      if (text.size() > kMaxTextBytes) return (*error = where + ": text too long", false);
      if (strings.size() >= kMaxEntries) return (*error = where + ": too many texts", false);
      strings.emplace(id, kelo::text::Utf8ToUtf16(text));
    }
  }

  // ReadFile leaves content untouched for a missing file. Without the reset, the text of
  // strings.txt would be parsed as menus.
  content.reset();
  const std::string menus_path = folder + "/menus.xml";
  if (!ReadFile(menus_path, content, error)) return false;
  if (content) {
    std::unique_ptr<Element> root;
    if (!ParseXml(*content, menus_path, root, error)) return false;
    if (root->name != "menus") return (*error = menus_path + ": root is not <menus>", false);
    for (const auto& child : root->children) {
      MenuResource menu;
      if (child->name != "menu" || !ParseId(child->Attribute("id"), menu.id))
        return (*error = menus_path + ": bad menu", false);
      const std::string where = menus_path + ": menu " + std::to_string(menu.id);
      if (menus.count(menu.id)) return (*error = where + ": id given twice", false);
      // Only the menu's id is held against the reference, not its entries.
      if (reference && !reference->GetMenu(menu.id)) return (*error = where + ": unknown id", false);
      if (!ParseMenuEntries(*child, 1, menu.entries, where, error)) return false;
      menus.emplace(menu.id, std::move(menu));
    }
  }

  content.reset();
  const std::string forms_path = folder + "/forms.xml";
  if (!ReadFile(forms_path, content, error)) return false;
  if (content) {
    std::unique_ptr<Element> root;
    if (!ParseXml(*content, forms_path, root, error)) return false;
    if (root->name != "forms") return (*error = forms_path + ": root is not <forms>", false);
    for (const auto& child : root->children) {
      FormTemplate form;
      if (child->name != "form" || !ParseId(child->Attribute("id"), form.id))
        return (*error = forms_path + ": bad form", false);
      const std::string where = forms_path + ": form " + std::to_string(form.id);
      if (forms.count(form.id)) return (*error = where + ": id given twice", false);
      const FormTemplate* known = reference ? reference->GetForm(form.id) : nullptr;
      if (reference && !known) return (*error = where + ": unknown id", false);
      if (!Text(*child, "title", form.title, where, error) || !Coordinate(*child, "width", form.width, where, error) ||
          !Coordinate(*child, "height", form.height, where, error))
        return false;
      // Control ids are unique within one form; another form may use them again.
      std::set<UINT> ids;
      for (const auto& item : child->children) {
        FormControl control;
        if (item->name != "control" || !ParseId(item->Attribute("id"), control.id))
          return (*error = where + ": bad control", false);
        if (!ids.insert(control.id).second) return (*error = where + ": control id given twice", false);
        control.kind = item->Attribute("kind");
        if (!kControlKinds.count(control.kind)) return (*error = where + ": unknown control kind", false);
        if (!Coordinate(*item, "x", control.x, where, error) || !Coordinate(*item, "y", control.y, where, error) ||
            !Coordinate(*item, "width", control.width, where, error) ||
            !Coordinate(*item, "height", control.height, where, error) ||
            !Text(*item, "text", control.text, where, error))
          return false;
        form.controls.push_back(std::move(control));
      }
      // A translation lays the same controls out: the ids bind.
      if (known) {
        std::set<UINT> reference_ids;
        for (const auto& control : known->controls) reference_ids.insert(control.id);
        // Compared as sets, so order does not matter: 2, 1 matches 1, 2, while 1 alone does not.
        // Kind, position and text may differ from the reference.
        if (ids != reference_ids) return (*error = where + ": controls differ from the reference", false);
      }
      forms.emplace(form.id, std::move(form));
    }
  }

  // Nothing can be refused any more, so the members change together.
  strings_ = std::move(strings);
  menus_ = std::move(menus);
  forms_ = std::move(forms);
  return true;
}

std::optional<std::u16string> CResourceBundle::GetString(UINT id) const {
  auto it = strings_.find(id);
  // Nothing means an unknown id; a known id with an empty text gives an empty string.
  if (it == strings_.end()) return std::nullopt;
  return it->second;
}

const MenuResource* CResourceBundle::GetMenu(UINT id) const {
  auto it = menus_.find(id);
  // Points into the map and holds until the next Clear or Load; the same goes for GetForm.
  return it == menus_.end() ? nullptr : &it->second;
}

const FormTemplate* CResourceBundle::GetForm(UINT id) const {
  auto it = forms_.find(id);
  return it == forms_.end() ? nullptr : &it->second;
}

}  // namespace kelo::app
