/*
 * Builds the class filter and turns Base64 failures into NrbfError. The filter keeps a reference
 * to `names`, so the set must outlive it.
 */
#include "core/nrbf/NrbfSave.h"

namespace bw::nrbf {

ClassFilter FilterFor(const std::set<std::string>& names) {
  return [&names](const ClassObject& layout) {
    return names.count(layout.name) != 0 || (layout.libraryId != 0 && IsEnumLayout(layout));
  };
}

Result<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  Base64Error error;
  auto bytes = Base64Decode(text, &error);
  if (!bytes) return NrbfError{error.offset, error.reason};
  return std::move(*bytes);
}

}  // namespace bw::nrbf
