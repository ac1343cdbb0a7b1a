// The information field of an Ovo data row (its ninth cell): a code such as
// "_OPE" or "_H2O-" followed by a value, which becomes one labelled line of
// the record. The first code of the table found in the field, without
// regard to case, decides; codes that are the start of a longer one come
// after it.
#pragma once

#include <string>
#include <string_view>

namespace kelo::parsers::ovo {

struct InformationLine {
  unsigned label = 0;  // a text id of the module; 0: no line
  std::string value;   // never empty when there is a label
};

// The line the field gives; no label when it gives none (an empty field,
// an empty value, or a code whose value the record does not show).
InformationLine ReadInformationField(std::string_view field);

}  // namespace kelo::parsers::ovo
