#include "frame/app/wrappers/cipher_data_variant.h"

#include <span>
#include <string>

#include "platform/oleaut/safearray.h"
#include "platform/stg/storage.h"
#include "frame/app/kelo_xml.h"

namespace kelo::app {

using kelo::crypto::CCipherData;

bool PlainDataVariant(const std::shared_ptr<CCipherData>& data, CComVariant& out) {
  out.Clear();
  if (!data || data->IsEmpty()) return true;
  CCipherData plain;
  plain.SetData(data->data(), data->kind());
  if (!plain.SetKind(CCipherData::kKindPlain)) return false;
  SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, plain.GetSize());
  if (bytes == nullptr) return false;
  void* target = nullptr;
  if (FAILED(SafeArrayAccessData(bytes, &target))) {
    SafeArrayDestroy(bytes);
    return false;
  }
  std::copy(plain.GetData(), plain.GetData() + plain.GetSize(), static_cast<BYTE*>(target));
  SafeArrayUnaccessData(bytes);
  out.vt = VT_ARRAY | VT_UI1;
  out.parray = bytes;
  return true;
}

std::shared_ptr<CCipherData> DataFromVariant(const VARIANT& value) {
  auto data = std::make_shared<CCipherData>();
  if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) {
    CComPtr<IStream> stream;
    if (value.punkVal) value.punkVal->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream));
    const std::string bytes = CKeloXml::StreamToText(stream.Get());
    data->SetData(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()), CCipherData::kKindUnknown);
  } else {
    data->SetFromVariant(value, CCipherData::kKindUnknown);
  }
  if (data->IsEmpty()) return nullptr;
  data->DetectKind();
  return data;
}

}  // namespace kelo::app
