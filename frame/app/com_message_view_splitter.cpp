#include "frame/app/com_message_view_splitter.h"

namespace kelo::app {

using kelo::corelib::IKeloNotification;
namespace {

template <class I>
CComPtr<I> As(IUnknown* object) {
  CComPtr<I> face;
  object->QueryInterface(I::kIid, reinterpret_cast<void**>(&face));
  return face;
}

}  // namespace

void CComMessageViewSplitter::AddTarget(IUnknown* target) {
  if (target != nullptr) targets_.emplace_back(target);
}

HRESULT CComMessageViewSplitter::Write(const void* data, ULONG length, ULONG* written) {
  for (const auto& target : targets_)
    if (CComPtr<IStream> stream = As<IStream>(target)) stream->Write(data, length, nullptr);
  if (written) *written = length;
  return S_OK;
}

HRESULT CComMessageViewSplitter::SetSize(ULARGE_INTEGER size) {
  for (const auto& target : targets_)
    if (CComPtr<IStream> stream = As<IStream>(target)) stream->SetSize(size);
  return S_OK;
}

HRESULT CComMessageViewSplitter::Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3,
                                        VARIANT text) {
  for (const auto& target : targets_)
    if (CComPtr<IKeloNotification> notification = As<IKeloNotification>(target))
      notification->Notify(source, value1, value2, value3, text);
  return S_OK;
}

}  // namespace kelo::app
