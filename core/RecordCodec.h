#pragma once
// The text form of a saved record: how a record becomes a preference-store value and back.
#include <optional>
#include <string>
#include <utility>

namespace bw {

/// The outcome of reading a record: the record, or why it could not be read.
template <typename T>
struct DecodeResult {
  std::optional<T> value;
  std::string error;

  static DecodeResult Ok(T record) { return {std::move(record), {}}; }
  static DecodeResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }
  explicit operator bool() const { return value.has_value(); }
};

/// Turns one kind of saved record into stored text and back. Decode never throws: text it
/// cannot read (bad encoding, another record's stream, truncated data) is a failed result.
template <typename T>
class IRecordCodec {
 public:
  virtual ~IRecordCodec() = default;
  virtual std::string Encode(const T& record) const = 0;
  virtual DecodeResult<T> Decode(const std::string& text) const = 0;
};

}  // namespace bw
