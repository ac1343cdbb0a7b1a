/*
 * Turns a finished 1-bit picture into the bytes of one page, in ZPL or Godex commands, and works
 * out paper sizes, calibration commands and a queue's language. The functions keep no state and
 * only return values; sending the bytes is left to the caller.
 */
#include "programs/kelolabel/core/raster_label.h"

#include <algorithm>
#include <cctype>

namespace kelo::label {

std::string ZplPage(const MonoRaster& raster) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // ^GFA takes the byte count twice, then the bytes per row. A raster 10 dots wide and 2 high has
  // 2 bytes a row, giving "^GFA,4,4,2," and eight hex digits.
  const std::size_t total = raster.bits.size();
  std::string page = "^XA^PW" + std::to_string(raster.width) + "^LL" + std::to_string(raster.height) + "^FO0,0^GFA," +
                     std::to_string(total) + "," + std::to_string(total) + "," +
                     std::to_string(raster.bytes_per_row()) + ",";
  page.reserve(page.size() + 2 * total + 16);
  for (const std::uint8_t byte : raster.bits) {
    page += kHex[byte >> 4];
    page += kHex[byte & 0xF];
  }
  page += "^FS^PQ1^XZ\n";
  return page;
}

std::string GodexPage(const MonoRaster& raster, int width_mm, int length_mm) {
  std::string page = "^Q" + std::to_string(length_mm) + ",3\r\n^W" + std::to_string(width_mm) + "\r\n^P1\r\n^L\r\nQ0,0," +
                     std::to_string(raster.bytes_per_row()) + "," + std::to_string(raster.height) + "\r\n";
  // The picture goes in as raw bytes, zeros included, so the page has to be passed on by its size
  // and not as a C string.
  page.append(raster.bits.begin(), raster.bits.end());
  page += "E\r\n";
  return page;
}

PaperDots LabelPaper(double width_mm, double height_mm, int dpi) {
  constexpr long long kTenthsPerInch = 254;
  const auto dots = [dpi](double mm) {
    // At 203 dpi, 50 mm are 500 tenths, and 500 * 203 / 254 gives 399 dots, the fraction dropped.
    // A size of zero or less gives 0.
    const long long tenths = mm > 0 ? static_cast<long long>(mm * 10) : 0;
    return static_cast<int>(tenths * dpi / kTenthsPerInch);
  };
  return {dots(width_mm), dots(height_mm)};
}

std::string CalibrationBytes(PrinterLanguage language) {
  const std::string command = language == PrinterLanguage::kGodex ? "~S,SENSOR\r\n" : "^XA~JC^XZ\f";
  // The zero is added as a character because the conversion from the literal stops before its own.
  return command + '\0';
}

PrinterLanguage LanguageOfModel(const std::string& make_and_model) {
  std::string folded = make_and_model;
  std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
  // An empty or unknown model falls to ZPL, so a caller that must tell the two cases apart needs
  // CalibrationLanguage.
  return folded.find("godex") != std::string::npos ? PrinterLanguage::kGodex : PrinterLanguage::kZpl;
}

}  // namespace kelo::label
