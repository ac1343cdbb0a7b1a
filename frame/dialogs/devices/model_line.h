// A model line: one model the device modules offer, as the device wizard
// keeps it between its pages. Four fields separated by line feeds: the
// maker, the device module's class id, the model's type id and the model's
// type name.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/cstring.h"

namespace kelo::dialogs {

struct ModelLine {
  CString maker;
  CString module_class;
  CString type_id;
  CString type_name;

  CString Format() const;
  // False unless the text holds exactly four fields.
  static bool Parse(const CString& text, ModelLine* line);
  // The line of a model of a module's list: it needs its components and
  // an information section with a maker; false otherwise.
  static bool FromModel(const kelo::corelib::CKeloStorage& model, ModelLine* line);
};

// Whether the line is a model of the maker: the maker field equals the
// maker exactly (byte-wise), so that a maker's name that occurs inside
// another model's type name does not list that model.
bool IsModelOfMaker(const CString& text, const CString& maker);

}  // namespace kelo::dialogs
