#include "frame/app/documents/multi_doc_template_friend.h"

#include <string>

#include "platform/text/code_page.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"

namespace kelo::app {
namespace {

constexpr CMultiDocTemplateFriend kTemplates[] = {
    {129, 0x0001}, {130, 0x0008}, {131, 0x0100}, {137, 0x0010}, {138, 0x0002}, {139, 0x0200}, {140, 0x0040},
    {141, 0x0080}, {142, 0x0004}, {143, 0x0400}, {144, 0x0020}, {145, 0x0800}, {146, 0x1000},
};

}  // namespace

CString CMultiDocTemplateFriend::GetDocString(DocStringIndex index) const {
  const auto text = CResourceLibrary::GetInstance().GetString(resource_id_);
  if (!text) return CString();
  const std::string all = kelo::text::Utf16ToUtf8(*text);
  std::size_t begin = 0;
  for (int i = 0; i < index; ++i) {
    begin = all.find('\n', begin);
    if (begin == std::string::npos) return CString();
    ++begin;
  }
  CString field(all.substr(begin, all.find('\n', begin) - begin).c_str());
  CKeloApp::ReplaceOem(field);
  return field;
}

std::span<const CMultiDocTemplateFriend> CMultiDocTemplateFriend::GetTemplates() { return kTemplates; }

const CMultiDocTemplateFriend* CMultiDocTemplateFriend::Find(UINT resource_id) {
  for (const CMultiDocTemplateFriend& tmpl : kTemplates)
    if (tmpl.GetResourceId() == resource_id) return &tmpl;
  return nullptr;
}

}  // namespace kelo::app
