// CMultiDocTemplateFriend: the template of one of the thirteen kinds of
// document. Its resource id names the kind and also its menu, its icon and
// its document string in the language bundle; the close bit is the kind's
// bit of CloseDocuments (both named in document_templates.h). The document
// string's fields come branded: the placeholders "[OEM_APP_SHORT]" and
// "[OEM_APP_LONG]" give way to the branding's names, so titles, filters and
// file types carry them.
//
// The table of templates is constant data; any thread may read it.
#pragma once

#include <span>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::app {

class CMultiDocTemplateFriend {
 public:
  // The fields of a document string, separated by line feeds.
  enum DocStringIndex : int {
    windowTitle = 0,
    docName = 1,
    fileNewName = 2,
    filterName = 3,
    filterExt = 4,
    regFileTypeId = 5,
    regFileTypeName = 6,
  };

  constexpr CMultiDocTemplateFriend(UINT resource_id, DWORD close_bit)
      : resource_id_(resource_id), close_bit_(close_bit) {}

  UINT GetResourceId() const { return resource_id_; }
  DWORD GetCloseBit() const { return close_bit_; }
  // Empty when the bundle holds no document string or no such field.
  CString GetDocString(DocStringIndex index) const;

  // The templates in the order they are made; the first of an id, none
  // for an id no template has.
  static std::span<const CMultiDocTemplateFriend> GetTemplates();
  static const CMultiDocTemplateFriend* Find(UINT resource_id);

 private:
  UINT resource_id_;
  DWORD close_bit_;
};

}  // namespace kelo::app
