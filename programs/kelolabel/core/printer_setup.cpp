/*
 * Splits catalogue entries into label sizes, keeps each printer's language and resolution in the
 * registry, and decides which language a printer is addressed in. LoadPrinterSetup and
 * SavePrinterSetup share one key per printer. FormatOfPrinter builds on the loaded setup and
 * always arrives at a language, while CalibrationLanguage may answer with none.
 */
#include "programs/kelolabel/core/printer_setup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "kits/companion/label/label_settings.h"
#include "platform/registry/registry.h"

namespace kelo::label {
namespace {

std::string KeyOf(const std::string& printer) { return std::string(kLabelSettingsKey) + "\\Printers\\" + printer; }

// Only a whole positive number counts: "50" gives 50, while "0", "-5", "50.5" and an empty text
// give nullopt.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// The lambda takes unsigned char because tolower is undefined for the negative values a plain char
// can hold.
std::string Folded(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// In "50*30#Art.: 123, Foil" the star is at 2 and the hash at 5, so the width is "50", the height
// the two characters from 3, "30", and the text all that follows the hash. The first star and hash
// count, so the text may hold more of them.
std::optional<LabelSize> ParseLabelSize(const std::string& entry) {
  const std::size_t star = entry.find('*');
  const std::size_t hash = entry.find('#');
  if (star == std::string::npos || hash == std::string::npos || hash < star) return std::nullopt;
  const std::optional<int> width = Number(std::string_view(entry).substr(0, star));
  const std::optional<int> height = Number(std::string_view(entry).substr(star + 1, hash - star - 1));
  if (!width || !height) return std::nullopt;
  return LabelSize{*width, *height, entry.substr(hash + 1)};
}

// Both limits are exclusive: 33 by 23 takes 8 points, 32 by 50 and 100 by 22 take 6.
int TextSizeForLabel(int width_mm, int height_mm) { return width_mm < 33 || height_mm < 23 ? 6 : 8; }

// A missing key, or a value of the wrong type or range, leaves the default in place, so there is
// no error to report.
PrinterSetup LoadPrinterSetup(const std::string& printer) {
  PrinterSetup setup;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyOf(printer).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return setup;
  char text[32] = {};
  // One byte is held back so that the zero-filled buffer ends the text even if it was stored
  // without its terminator.
  DWORD size = sizeof text - 1;
  DWORD type = REG_NONE;
  if (RegQueryValueExA(key, "Language", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS &&
      type == REG_SZ) {
    const std::string language = Folded(text);
    // Any other text, the empty one included, leaves the language unset.
    if (language == "zpl") setup.language = PrinterLanguage::kZpl;
    if (language == "godex") setup.language = PrinterLanguage::kGodex;
  }
  DWORD dpi = 0;
  // The query before wrote the text's length into size, so it has to be set again for the DWORD.
  size = sizeof dpi;
  if (RegQueryValueExA(key, "Resolution", nullptr, &type, reinterpret_cast<BYTE*>(&dpi), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && dpi >= 100 && dpi <= 1200)
    setup.dpi = static_cast<int>(dpi);
  RegCloseKey(key);
  return setup;
}

std::string SavePrinterSetup(const std::string& printer, const PrinterSetup& setup) {
  HKEY key = nullptr;
  if (const LONG status =
          RegCreateKeyExA(HKEY_CURRENT_USER, KeyOf(printer).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
      status != ERROR_SUCCESS)
    return "Can't write the settings of printer " + printer + ": " + std::to_string(status);
  // An unset language is stored as an empty text, which overwrites an earlier choice and is loaded
  // as unset again.
  const std::string language =
      !setup.language ? "" : (*setup.language == PrinterLanguage::kGodex ? "Godex" : "ZPL");
  const DWORD dpi = static_cast<DWORD>(setup.dpi);
  // The length of a REG_SZ value includes its terminating zero, hence size() + 1.
  LONG status = RegSetValueExA(key, "Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(language.c_str()),
                               static_cast<DWORD>(language.size() + 1));
  // The resolution is written only after the language succeeded, so status holds the first
  // failure.
  if (status == ERROR_SUCCESS)
    status = RegSetValueExA(key, "Resolution", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string() : "Can't write the settings of printer " + printer + ": " +
                                                       std::to_string(status);
}

PrintFormat FormatOfPrinter(const std::string& printer) {
  const PrinterSetup setup = LoadPrinterSetup(printer);
  PrintFormat format{setup.dpi, PrinterLanguage::kZpl};
  // The printer's own setting wins, and the queues need not be listed then.
  if (setup.language) {
    format.language = *setup.language;
    return format;
  }
  // A printer that is not among the queues keeps ZPL.
  for (const PrintQueue& queue : ListPrintQueues())
    if (queue.name == printer) format.language = LanguageOfModel(queue.make_and_model);
  return format;
}

// Stricter than LanguageOfModel: a model that names neither family gives none here, although its
// labels would be printed as ZPL.
std::optional<PrinterLanguage> CalibrationLanguage(const PrintQueue& queue, const PrinterSetup& setup) {
  if (setup.language) return setup.language;
  const std::string model = Folded(queue.make_and_model);
  if (model.find("godex") != std::string::npos) return PrinterLanguage::kGodex;
  if (model.find("zebra") != std::string::npos || model.find("zdesigner") != std::string::npos ||
      model.find("zpl") != std::string::npos)
    return PrinterLanguage::kZpl;
  return std::nullopt;
}

}  // namespace kelo::label
