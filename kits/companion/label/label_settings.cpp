/*
 * Loads and stores the label settings as values of one key under HKEY_CURRENT_USER. Loading starts
 * from the defaults in LabelSettings and replaces a field only when its stored value has the right
 * type and passes its check. Saving creates the key if needed and stops at the first value that
 * fails, which it names in the returned text. ChooseBarCodeFont works on loaded settings in
 * memory, so its choice reaches the registry only through a later save.
 */
#include "kits/companion/label/label_settings.h"

#include <functional>
#include <optional>
#include <vector>

#include "platform/registry/registry.h"

namespace kelo::label {
namespace {

// One list checks both style and weight, since their stored codes share these numbers.
constexpr int kStyleCodes[] = {90, 91, 92};

// Owns the registry handle, so that every early return closes it. Call Open or Create once per
// object: a second success would overwrite key_ and leave the first handle open. Copying is barred
// because two owners would close the same handle.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  LONG Open(REGSAM access) { return RegOpenKeyExA(HKEY_CURRENT_USER, kLabelSettingsKey, 0, access, &key_); }
  LONG Create() {
    return RegCreateKeyExA(HKEY_CURRENT_USER, kLabelSettingsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_,
                           nullptr);
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// The type and size are checked as well as the status, so a text value stored under a number's
// name counts as absent.
std::optional<DWORD> ReadNumber(HKEY key, const char* name) {
  DWORD type = REG_NONE;
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    return std::nullopt;
  return value;
}

// Asks for the size first and then for the bytes. If the value has grown between the two calls,
// the second one fails and the setting counts as absent.
std::optional<std::string> ReadText(HKEY key, const char* name) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  // The registry does not promise a terminator on a stored text. The extra zero byte ends it in
  // any case, and the string built below stops at the first zero.
  std::vector<char> text(size + 1, '\0');
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::string(text.data());
}

// A missing, mistyped or refused value leaves the target as it was, which is how the defaults
// survive.
void TakeNumber(HKEY key, const char* name, int& target, const std::function<bool(DWORD)>& acceptable) {
  const std::optional<DWORD> value = ReadNumber(key, name);
  if (value && acceptable(*value)) target = static_cast<int>(*value);
}

// An empty text counts as not set, so a blank printer value leaves kNoPrinter in place.
void TakeText(HKEY key, const char* name, std::string& target) {
  std::optional<std::string> value = ReadText(key, name);
  if (value && !value->empty()) target = std::move(*value);
}

bool IsStyleCode(DWORD value) {
  for (const int code : kStyleCodes)
    if (value == static_cast<DWORD>(code)) return true;
  return false;
}

// The prefix and suffix together form the value name, as in "BarCodeFont" + "Size". WriteAll
// spells the same names out in full, so a change to one must be made in the other.
void ReadFont(HKEY key, const std::string& prefix, FontSetting& font) {
  TakeText(key, (prefix + "FaceName").c_str(), font.face);
  TakeNumber(key, (prefix + "Size").c_str(), font.size, [](DWORD v) { return v != 0; });
  TakeNumber(key, (prefix + "Style").c_str(), font.style, IsStyleCode);
  TakeNumber(key, (prefix + "Weight").c_str(), font.weight, IsStyleCode);
}

void ReadValues(HKEY key, LabelSettings& settings) {
  const auto not_zero = [](DWORD v) { return v != 0; };
  ReadFont(key, "BarCodeFont", settings.bar_code);
  // Read without TakeText, because this field records what was saved and has no default face to
  // protect.
  if (std::optional<std::string> saved = ReadText(key, "BarCodeLu")) settings.bar_code_saved_face = std::move(*saved);
  ReadFont(key, "TextFont", settings.text);
  // TakeNumber fills an int, so the flag passes through one. Without a stored value it comes back
  // unchanged, and any number but 0 means true.
  int close = settings.close_after_print ? 1 : 0;
  TakeNumber(key, "CloseAfterPrint", close, [](DWORD) { return true; });
  settings.close_after_print = close != 0;
  // Zero is accepted here, unlike for the sizes: FormatDateRange then prints the start date alone.
  // The upper bound keeps the value positive as an int.
  TakeNumber(key, "ExpirationDate", settings.expiry_days, [](DWORD v) { return v <= 0x7FFFFFFF; });
  TakeNumber(key, "MaxX", settings.width_mm, not_zero);
  TakeNumber(key, "MaxY", settings.height_mm, not_zero);
  TakeNumber(key, "Offset", settings.offset_mm, not_zero);
  TakeNumber(key, "Orientation", settings.orientation, [](DWORD v) { return v == 1 || v == 2; });
  TakeNumber(key, "PageCount", settings.page_count, [](DWORD v) { return v > 0 && v <= 0x7FFFFFFF; });
  TakeText(key, "Printer", settings.printer);
  TakeText(key, "WebServer", settings.web_server);
}

// The size includes the terminating zero, as the registry expects for REG_SZ.
LONG WriteText(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

// A negative number is stored as its 32-bit pattern and comes back through TakeNumber's cast: an
// offset of -3 is kept as 4294967293 and read as -3 again.
LONG WriteNumber(HKEY key, const char* name, int number) {
  const DWORD value = static_cast<DWORD>(number);
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

std::string Failure(const char* what, LONG status) {
  return std::string("Can't write label setting ") + what + ": " + std::to_string(status);
}

// Values written before a failure stay written, as nothing is rolled back. WebServer is not among
// them, so a stored address is left untouched by a save.
std::string WriteAll(HKEY key, const LabelSettings& s) {
  // In the order the settings are documented in, the bar-code face twice.
  const std::pair<const char*, std::string> texts_before[] = {{"BarCodeFontFaceName", s.bar_code.face},
                                                              {"BarCodeLu", s.bar_code.face}};
  // BarCodeLu gets the same face as the font itself. ChooseBarCodeFont compares against it after
  // the next load and so knows whether the stored size belongs to the wanted face.
  for (const auto& [name, text] : texts_before)
    if (const LONG status = WriteText(key, name, text); status != ERROR_SUCCESS) return Failure(name, status);
  const std::pair<const char*, int> numbers[] = {
      {"BarCodeFontSize", s.bar_code.size},  {"BarCodeFontStyle", s.bar_code.style},
      {"BarCodeFontWeight", s.bar_code.weight}, {"CloseAfterPrint", s.close_after_print ? 1 : 0},
      {"ExpirationDate", s.expiry_days},      {"MaxX", s.width_mm},
      {"MaxY", s.height_mm},                  {"Offset", s.offset_mm},
      {"Orientation", s.orientation},         {"PageCount", s.page_count}};
  for (const auto& [name, number] : numbers)
    if (const LONG status = WriteNumber(key, name, number); status != ERROR_SUCCESS) return Failure(name, status);
  if (const LONG status = WriteText(key, "Printer", s.printer); status != ERROR_SUCCESS) return Failure("Printer", status);
  if (const LONG status = WriteText(key, "TextFontFaceName", s.text.face); status != ERROR_SUCCESS)
    return Failure("TextFontFaceName", status);
  const std::pair<const char*, int> text_font[] = {
      {"TextFontSize", s.text.size}, {"TextFontStyle", s.text.style}, {"TextFontWeight", s.text.weight}};
  for (const auto& [name, number] : text_font)
    if (const LONG status = WriteNumber(key, name, number); status != ERROR_SUCCESS) return Failure(name, status);
  return {};
}

}  // namespace

LoadedSettings LoadLabelSettings() {
  LoadedSettings loaded;
  OpenKey key;
  // Write access is requested along with read access because the version stamp follows. Any
  // failure to open, not just a missing key, returns the defaults with key_found false.
  if (key.Open(KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return loaded;
  loaded.key_found = true;
  // A failed stamp is only noted in failure; the settings are still read.
  if (const LONG status = WriteText(key.get(), "Version", kLabelProgramVersion); status != ERROR_SUCCESS)
    loaded.failure = Failure("Version", status);
  ReadValues(key.get(), loaded.settings);
  return loaded;
}

void ChooseBarCodeFont(LabelSettings& settings, bool remote_release) {
  const char* wanted = remote_release ? kCode128Face : kCode39Face;
  // With "Code-128" saved at size 30, remote release keeps 30, while a call without it switches to
  // Code 39 at 18. The saved face is not updated here, so a repeated call that switches sets the
  // size again.
  if (settings.bar_code_saved_face == wanted) return;
  settings.bar_code.face = wanted;
  settings.bar_code.size = remote_release ? 24 : 18;
}

std::string SaveLabelSettings(const LabelSettings& settings) {
  OpenKey key;
  if (const LONG status = key.Create(); status != ERROR_SUCCESS) return Failure("key", status);
  return WriteAll(key.get(), settings);
}

// Touches the one value, so other edits held in memory are not saved along with the copies.
std::string SavePageCount(int page_count) {
  OpenKey key;
  if (const LONG status = key.Create(); status != ERROR_SUCCESS) return Failure("key", status);
  if (const LONG status = WriteNumber(key.get(), "PageCount", page_count); status != ERROR_SUCCESS)
    return Failure("PageCount", status);
  return {};
}

}  // namespace kelo::label
