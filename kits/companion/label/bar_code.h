// The bar code of a label as its modules, made by libzint rather than by a
// bar-code font, so that the program needs no font outside it. A job's
// label carries Code 128 of the digits the controller's code reads from its
// scan text; a direct label the charge in the face its settings name.
#pragma once

#include <string>
#include <vector>

#include "kits/companion/label/start_arguments.h"

namespace kelo::label {

enum class Symbology {
  kCode39,
  kCode128,
};

struct BarCodeSymbol {
  Symbology symbology = Symbology::kCode39;
  std::string content;
  // Dark modules from left to right; empty when nothing could be encoded.
  std::vector<bool> modules;
  std::string error;
};

// The content a Code 128 symbol carries: the digits of a valid scan text,
// which set C encodes as the font's symbol did; any other text as it is.
std::string Code128Content(const std::string& scan_text);

BarCodeSymbol EncodeBarCode(Symbology symbology, const std::string& content);

// The label's symbol: mode 0 takes line 2 in the face named (Code 39 but
// for "Code-128"); the job modes take the row's code.
BarCodeSymbol LabelBarCode(LabelMode mode, const std::vector<std::string>& lines, const std::string& row_bar_code,
                           const std::string& bar_code_face);

}  // namespace kelo::label
