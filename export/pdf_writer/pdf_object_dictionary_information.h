// CPdfObjectDictionaryInformation: the document information dictionary;
// every setter appends one entry with a literal string.
#pragma once

#include <string_view>

#include "export/pdf_writer/pdf_object_dictionary.h"

namespace kelo::pdf {

class CPdfObjectDate;

class CPdfObjectDictionaryInformation : public CPdfObjectDictionary {
 public:
  bool SetTitle(std::string_view text) { return AddText("Title", text); }
  bool SetAuthor(std::string_view text) { return AddText("Author", text); }
  bool SetSubject(std::string_view text) { return AddText("Subject", text); }
  bool SetKeywords(std::string_view text) { return AddText("Keywords", text); }
  bool SetCreator(std::string_view text) { return AddText("Creator", text); }
  bool SetProducer(std::string_view text) { return AddText("Producer", text); }
  bool SetCreationDate(CPdfObjectDate* date);
  // A text string (PDFDocEncoding or UTF-16BE, whichever holds the text)
  // under the key, from text in the ANSI code page.
  bool SetTextString(std::string_view key, std::string_view ansi);
  // An entry with a key of the caller's choice.
  bool SetProperty(std::string_view key, std::string_view text) { return AddText(key, text); }
};

}  // namespace kelo::pdf
