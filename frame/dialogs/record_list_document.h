// What the documents window needs of a record document: the text and
// colour of its line, its window, and whether and how it is finished.
// The record document implements it and leaves the list before it closes.
#pragma once

#include <wx/colour.h>

#include "platform/atl/cstring.h"

namespace kelo::dialogs {

class IRecordListDocument {
 public:
  virtual ~IRecordListDocument() = default;
  // The part of the title after the document name and ": ".
  virtual CString GetTitleSuffix() const = 0;
  // The colour of the record's state.
  virtual wxColour GetListColor() const = 0;
  // Brings the document's window to the front.
  virtual void ActivateFrame() = 0;
  virtual bool CanFinish() const = 0;
  // Finishes the record after the user confirmed it.
  virtual void FinishWithConfirmation() = 0;
};

}  // namespace kelo::dialogs
