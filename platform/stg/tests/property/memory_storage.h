// A storage and streams in memory for the property-set tests: enough of
// IStorage and IStream for property sets, with the error codes a compound
// file answers.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/task_memory.h"
#include "platform/stg/storage.h"

namespace kelo::stg::test {

class MemoryStream final : public ComObject<IStream> {
 public:
  explicit MemoryStream(std::shared_ptr<std::vector<BYTE>> data = std::make_shared<std::vector<BYTE>>(),
                        DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE)
      : data_(std::move(data)), mode_(mode) {}

  std::vector<BYTE>& bytes() { return *data_; }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    std::size_t n = pos_ < data_->size() ? std::min<std::size_t>(cb, data_->size() - pos_) : 0;
    if (n) std::memcpy(pv, data_->data() + pos_, n);
    pos_ += n;
    if (pcbRead) *pcbRead = static_cast<ULONG>(n);
    return S_OK;
  }
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (!(mode_ & (STGM_WRITE | STGM_READWRITE))) return STG_E_ACCESSDENIED;
    if (data_->size() < pos_ + cb) data_->resize(pos_ + cb);
    if (cb) std::memcpy(data_->data() + pos_, pv, cb);
    pos_ += cb;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPos) override {
    LONGLONG base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? LONGLONG(pos_) : LONGLONG(data_->size());
    if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    pos_ = static_cast<std::size_t>(base + move.QuadPart);
    if (newPos) newPos->QuadPart = pos_;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (!(mode_ & (STGM_WRITE | STGM_READWRITE))) return STG_E_ACCESSDENIED;
    data_->resize(static_cast<std::size_t>(size.QuadPart));
    return S_OK;
  }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT Stat(STATSTG* st, DWORD) override {
    *st = STATSTG{};
    st->type = STGTY_STREAM;
    st->cbSize.QuadPart = data_->size();
    st->grfMode = mode_;
    return S_OK;
  }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::shared_ptr<std::vector<BYTE>> data_;
  DWORD mode_;
  std::size_t pos_ = 0;
};

struct MemoryNode {
  bool isStorage = false;
  CLSID clsid = GUID_NULL;
  std::shared_ptr<std::vector<BYTE>> data = std::make_shared<std::vector<BYTE>>();
  std::map<std::u16string, std::shared_ptr<MemoryNode>> children;  // in name order
};

class MemoryEnum final : public ComObject<IEnumSTATSTG> {
 public:
  explicit MemoryEnum(std::vector<std::pair<std::u16string, std::shared_ptr<MemoryNode>>> items)
      : items_(std::move(items)) {}
  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* fetched) override {
    ULONG n = 0;
    for (; n < celt && next_ < items_.size(); ++n, ++next_) {
      auto& [name, node] = items_[next_];
      rgelt[n] = STATSTG{};
      rgelt[n].pwcsName = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * 2));
      std::memcpy(rgelt[n].pwcsName, name.c_str(), (name.size() + 1) * 2);
      rgelt[n].type = node->isStorage ? STGTY_STORAGE : STGTY_STREAM;
      rgelt[n].clsid = node->clsid;
      rgelt[n].cbSize.QuadPart = node->data->size();
    }
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override { next_ = 0; return S_OK; }
  HRESULT Clone(IEnumSTATSTG**) override { return E_NOTIMPL; }

 private:
  std::vector<std::pair<std::u16string, std::shared_ptr<MemoryNode>>> items_;
  std::size_t next_ = 0;
};

class MemoryStorage final : public ComObject<IStorage> {
 public:
  explicit MemoryStorage(std::shared_ptr<MemoryNode> node = std::make_shared<MemoryNode>())
      : node_(std::move(node)) {
    node_->isStorage = true;
  }
  MemoryNode& node() { return *node_; }

  HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** out) override {
    return Create(name, mode, false, [&](auto n) { *out = MakeComObject<MemoryStream>(n->data, mode).Detach(); });
  }
  HRESULT OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** out) override {
    auto it = node_->children.find(name);
    if (it == node_->children.end() || it->second->isStorage) return STG_E_FILENOTFOUND;
    *out = MakeComObject<MemoryStream>(it->second->data, mode).Detach();
    return S_OK;
  }
  HRESULT CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** out) override {
    return Create(name, mode, true, [&](auto n) { *out = MakeComObject<MemoryStorage>(n).Detach(); });
  }
  HRESULT OpenStorage(const OLECHAR* name, IStorage*, DWORD, SNB, DWORD, IStorage** out) override {
    auto it = node_->children.find(name);
    if (it == node_->children.end() || !it->second->isStorage) return STG_E_FILENOTFOUND;
    *out = MakeComObject<MemoryStorage>(it->second).Detach();
    return S_OK;
  }
  HRESULT CopyTo(DWORD, const IID*, SNB, IStorage*) override { return E_NOTIMPL; }
  HRESULT MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { ++commits; return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) override {
    *out = MakeComObject<MemoryEnum>(std::vector<std::pair<std::u16string, std::shared_ptr<MemoryNode>>>(
                                         node_->children.begin(), node_->children.end()))
               .Detach();
    return S_OK;
  }
  HRESULT DestroyElement(const OLECHAR* name) override {
    return node_->children.erase(name) ? S_OK : STG_E_FILENOTFOUND;
  }
  HRESULT RenameElement(const OLECHAR*, const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) override { return S_OK; }
  HRESULT SetClass(REFCLSID clsid) override {
    node_->clsid = clsid;
    return S_OK;
  }
  HRESULT SetStateBits(DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG* st, DWORD) override {
    *st = STATSTG{};
    st->type = STGTY_STORAGE;
    st->clsid = node_->clsid;
    st->grfMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    return S_OK;
  }

  int commits = 0;

 private:
  template <class F>
  HRESULT Create(const OLECHAR* name, DWORD mode, bool storage, F&& open) {
    auto it = node_->children.find(name);
    if (it != node_->children.end() && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    auto n = std::make_shared<MemoryNode>();
    n->isStorage = storage;
    node_->children[name] = n;
    open(n);
    return S_OK;
  }

  std::shared_ptr<MemoryNode> node_;
};

}  // namespace kelo::stg::test
