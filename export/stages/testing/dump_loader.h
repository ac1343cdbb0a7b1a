// Loads a record dump (the golden records of the parser tests: one line
// per storage, property and stream, indented two blanks per level) into a
// storage, so that a golden record becomes a real record file.
//
//   class {GUID}                              the root's class
//   storage "NAME" class {GUID}               a child storage
//   property ID vt VT = VALUE                 VT 0, 3, 5, 7, 8, 11, 19
//   stream "NAME" N bytes: BYTES              \xHH for bytes not printable
//
// Dates are written as month/day/year h:mm:ss AM|PM. The dump carries
// values only: names, formats and display flags of properties are not in
// it.
#pragma once

#include <string>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::layout::test {

// Whether every line was understood; the first line not understood is
// reported through the error.
bool LoadDump(const std::string& path, const kelo::corelib::CKeloStorage& root, std::string* error);

}  // namespace kelo::layout::test
