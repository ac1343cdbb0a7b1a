/*
 * Turns label text into a row of dark and light modules with libzint. LabelBarCode picks the text
 * and the symbology, Code128Content reduces a scan text to its digits where it can, and
 * EncodeBarCode does the encoding. Failures are returned in the symbol's error, with modules left
 * empty.
 */
#include "kits/companion/label/bar_code.h"

#include <zint.h>

#include <memory>

#include "kits/companion/codes/code128.h"
#include "kits/companion/label/label_settings.h"

namespace kelo::label {
namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Zint packs a row eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1. Row 0
// is enough for these linear symbols.
bool ModuleIsDark(const zint_symbol& symbol, int column) {
  return ((symbol.encoded_data[0][column >> 3] >> (column & 7)) & 1) != 0;
}

}  // namespace

std::string Code128Content(const std::string& scan_text) {
  controller::Code128 code;
  code.ParseScan(scan_text);
  if (code.is_valid()) return std::string(code.digit_text());
  return scan_text;
}

BarCodeSymbol EncodeBarCode(Symbology symbology, const std::string& content) {
  BarCodeSymbol made;
  made.symbology = symbology;
  made.content = content;
  if (content.empty()) {
    made.error = "no bar-code text";
    return made;
  }
  const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) {
    made.error = "out of memory";
    return made;
  }
  symbol->symbology = symbology == Symbology::kCode39 ? BARCODE_CODE39 : BARCODE_CODE128;
  const int status =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(content.data()), static_cast<int>(content.size()));
  // Zint's warnings lie below ZINT_ERROR and still leave a usable symbol, so only errors stop
  // here.
  if (status >= ZINT_ERROR) {
    made.error = symbol->errtxt;
    return made;
  }
  for (int column = 0; column < symbol->width; ++column) made.modules.push_back(ModuleIsDark(*symbol, column));
  return made;
}

BarCodeSymbol LabelBarCode(LabelMode mode, const std::vector<std::string>& lines, const std::string& row_bar_code,
                           const std::string& bar_code_face) {
  if (mode != LabelMode::kDirect) return EncodeBarCode(Symbology::kCode128, Code128Content(row_bar_code));
  const std::string charge = lines.size() > 2 ? lines[2] : std::string();
  if (bar_code_face == kCode128Face) return EncodeBarCode(Symbology::kCode128, Code128Content(charge));
  return EncodeBarCode(Symbology::kCode39, charge);
}

}  // namespace kelo::label
