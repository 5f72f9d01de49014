#pragma once
// A JSON view of any stream in the record model, for inspection and comparison: a class as
// an object whose first member is "$type", lists as arrays of their elements, dictionaries
// as arrays of [key, value], enumerations as integers, big numbers as {"mantissa",
// "exponent"}, date-times as {"ticks", "kind"}, null as null.
#include <nlohmann/json.hpp>

#include "core/nrbf/NrbfModel.h"

namespace bw::nrbf {

/// Fails on cycles, on graphs nested deeper than 64 and on more than `budget` visits.
Result<nlohmann::ordered_json> DumpJson(const Graph& graph, size_t budget = 1 << 21);

}  // namespace bw::nrbf
