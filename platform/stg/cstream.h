// A stream element of a compound file, with its own seek pointer; clones
// share the element and get seek pointers of their own.
#pragma once

#include <memory>

#include "platform/com/com_object.h"
#include "platform/stg/open_token.h"
#include "platform/stg/storage.h"
#include "platform/stg/stream_spans.h"

namespace kelo::stg {

class CStream : public ComObject<IStream, IStreamSpans> {
 public:
  CStream(std::shared_ptr<OpenToken> token, DWORD mode, ULONGLONG position = 0)
      : token_(std::move(token)), mode_(mode), position_(position) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
  HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override;
  // The stream's changes belong to its root's transaction.
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
  HRESULT Clone(IStream** ppstm) override;
  // IStreamSpans
  HRESULT ReadSpans(ULONGLONG offset, ULONGLONG count, IStreamSpanSink* sink) override;

 private:
  DocFile& file() const { return *token_->file; }
  ElementNode& node() const { return *token_->node; }

  std::shared_ptr<OpenToken> token_;
  DWORD mode_;
  ULONGLONG position_;
};

}  // namespace kelo::stg
