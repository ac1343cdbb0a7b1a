// The reading of one XML order: the whole document is read into a tree of
// its requests, storages and properties before anything of it is carried
// out, so that a document that turns out broken half-way runs nothing.
//
// Only the elements an order knows are kept (Request in the root,
// KeloStorage nested in a request or a storage, KeloProperty in a
// storage); any other element is passed over, its known children still
// count for the element around it. Texts stay UTF-8 as the client sent
// them.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::automation {

using OrderAttributes = std::map<std::string, std::string>;

struct OrderStorage {
  OrderAttributes attributes;
  std::vector<OrderAttributes> properties;
  std::vector<OrderStorage> children;
};

struct OrderRequest {
  OrderAttributes attributes;
  std::vector<OrderStorage> storages;
};

struct OrderDocument {
  std::vector<OrderRequest> requests;
};

// An order is a short message: a megabyte holds thousands of requests,
// and no order needs storages nested deeper than a record's tree.
inline constexpr std::size_t kMaxOrderBytes = 1 << 20;
inline constexpr std::size_t kMaxOrderDepth = 32;
inline constexpr std::size_t kMaxOrderElements = 20000;

// The attribute's value, empty when absent.
std::string AttributeOf(const OrderAttributes& attributes, const char* name);

// The order, or nothing when the text has no "<Pramix>" root start tag,
// is larger or deeper than the bounds, holds a control character other
// than tab and the line ends (which XML forbids), or is not well formed
// from there on.
std::optional<OrderDocument> ReadOrder(std::string_view text);

}  // namespace kelo::automation
