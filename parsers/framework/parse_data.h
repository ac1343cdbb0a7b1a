// CParseData: what a parser has received. Appended bytes run through the
// input filters into the buffer; the state engine takes tokens out, which
// the token assembly cuts from the buffered bytes.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token.h"

namespace kelo::parsers {

class CParseFilter;
class CParserBuffer;
class CTokenAssembly;

class CParseData : public kelo::corelib::CManagedObject {
 public:
  virtual bool Append(const BYTE* bytes, unsigned count) = 0;
  virtual bool Consume(unsigned count) = 0;
  virtual bool Clear() = 0;
  virtual const BYTE* GetData() const = 0;
  virtual unsigned GetLength() const = 0;
  // The next token, or none; the context is the asking state's.
  virtual CTokenPtr NextToken(kelo::corelib::CManagedObject* context) = 0;
  virtual void Reset() {}
  // Where cuts of the bounds are reported; may be null (not owned, the
  // parser's log outlives its parse data).
  virtual void SetLog(kelo::parsers::CParserLog* /*log*/) {}
};

class CParseDataExt final : public CParseData {
 public:
  // Either may be null: without filters bytes go in as they come, without an
  // assembly every request for a token discards the input.
  CParseDataExt(CTokenAssembly* assembly, CParseFilter* filters);
  ~CParseDataExt() override;

  bool Append(const BYTE* bytes, unsigned count) override;
  bool Consume(unsigned count) override;
  bool Clear() override;
  const BYTE* GetData() const override;
  unsigned GetLength() const override;
  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;
  void Reset() override;

  CTokenAssembly* GetTokenAssembly() const { return assembly_.Get(); }
  void SetLog(kelo::parsers::CParserLog* log) override;

 private:
  void AppendFiltered(const BYTE* bytes, unsigned count);
  // One run of at most 64 KiB through filters that work on runs.
  void AppendRun(const char* bytes, unsigned count);
  void StoreBounded(const BYTE* bytes, unsigned count);

  kelo::corelib::CManagedObjectPtr<CParserBuffer> buffer_;
  kelo::corelib::CManagedObjectPtr<CParseFilter> filters_;
  // Whether the filters work on runs of bytes (see CParseFilter), and the
  // run they write where it cannot go straight into the buffer.
  bool filters_on_runs_ = false;
  std::vector<char> run_;
  kelo::corelib::CManagedObjectPtr<CTokenAssembly> assembly_;
  kelo::parsers::CParserLog* log_ = nullptr;
};

}  // namespace kelo::parsers
