// A text string of the document information dictionary, made from text in
// the process's ANSI code page: plain printable ASCII is written as it is
// (the same bytes in PDFDocEncoding), any other text as UTF-16BE with its
// byte order mark in hexadecimal form, so that a reader shows the
// characters the text had and not those of another code page.
#pragma once

#include <string_view>

#include "export/pdf_writer/pdf_object_string.h"

namespace kelo::pdf {

kelo::corelib::CManagedObjectPtr<CPdfObjectString> MakeTextString(std::string_view ansi);

}  // namespace kelo::pdf
