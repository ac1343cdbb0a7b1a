#include "parsers/framework/token.h"

#include "atl/ccombstr.h"
#include "com/com_ptr.h"
#include "oleaut/bstr.h"
#include "oleaut/variant.h"
#include "parsers/framework/parser_interfaces.h"
#include "parsers/framework/token_value.h"

bool CToken::SendReply(IUnknown* host) {
  if (host == nullptr) return false;
  CComPtr<ICommunication> communication;
  if (FAILED(host->QueryInterface(ICommunication::kIid, reinterpret_cast<void**>(&communication))) ||
      !communication) {
    return false;
  }
  CComVariant reply;
  if (!GetReply(&reply)) return false;
  if (reply.vt == VT_EMPTY || reply.vt == VT_NULL) return true;
  return SUCCEEDED(communication->Send(reply));
}

void CProcessValueMap::Set(int kind, const VARIANT& value) { m_values[kind] = CComVariant(value); }

CComVariant CProcessValueMap::Get(int kind) const {
  auto it = m_values.find(kind);
  return it != m_values.end() ? it->second : CComVariant();
}

const VARIANT* CProcessValueMap::Find(int kind) const {
  auto it = m_values.find(kind);
  return it != m_values.end() ? &it->second : nullptr;
}

bool CProcessValueMap::Has(int kind, bool nonEmpty) const {
  const VARIANT* v = Find(kind);
  if (v == nullptr) return false;
  return !nonEmpty || (v->vt != VT_EMPTY && v->vt != VT_NULL);
}

BYTE CProcessValueMap::GetByte(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr && v->vt == VT_UI1 ? v->bVal : 0;
}

USHORT CProcessValueMap::GetUShort(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr && v->vt == VT_UI2 ? v->uiVal : 0;
}

ULONG CProcessValueMap::GetULong(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr && v->vt == VT_UI4 ? v->ulVal : 0;
}

ULONGLONG CProcessValueMap::GetULongLong(int kind) const {
  const VARIANT* v = Find(kind);
  return v != nullptr && v->vt == VT_UI8 ? v->ullVal : 0;
}

std::u16string CProcessValueMap::GetText(int kind) const {
  const VARIANT* v = Find(kind);
  if (v == nullptr || v->vt != VT_BSTR || v->bstrVal == nullptr) return {};
  return std::u16string(v->bstrVal, SysStringLen(v->bstrVal));
}

void CTokenGeneric::AddValue(const CTokenValue& value) {
  switch (value.GetAddressing()) {
    case 1:
      m_byKind.Set(value.GetKind(), value.GetValue());
      break;
    case 2:
      if (value.GetValue().vt == VT_UI4) m_byName.Set(value.GetNameAnsi(), value.GetValue().ulVal);
      break;
    default:
      break;
  }
}

CTokenGeneric* AsGeneric(CToken* token) {
  if (token == nullptr || token->GetKind() != -1) return nullptr;
  return dynamic_cast<CTokenGeneric*>(token);
}

CTokenPtr CTokenArray::TakeFirst() {
  if (m_tokens.empty()) return {};
  CTokenPtr first = std::move(m_tokens.front());
  m_tokens.pop_front();
  return first;
}
