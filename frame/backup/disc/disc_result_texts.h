// The texts a user reads for the failure codes of disc burning: the table of
// the image codes, the table of the recorder codes, each row in English and
// German, and the lookup that the burner's result check uses.
#pragma once

#include <span>
#include <string>

#include "platform/base/hresult.h"

namespace kelo::backup {

enum class TextLanguage { kEnglish, kGerman };

struct ResultTextRow {
  HRESULT code;
  const char* english;
  const char* german;
};

// Searched from the first row to the last for an equal code.
std::span<const ResultTextRow> ImageResultTexts();
std::span<const ResultTextRow> RecorderResultTexts();

// The recorder table, then the system's text for the code (empty when it has
// none).
std::string LookupRecorderResultText(HRESULT code, TextLanguage language);
// The image table, then the recorder lookup.
std::string LookupImageResultText(HRESULT code, TextLanguage language);

}  // namespace kelo::backup
