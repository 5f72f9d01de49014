#pragma once
// The codecs that store the saved records as the preference store's Base64 text, and the
// cloud blob (the registry's list of the three records as one stream).
#include <memory>
#include <string>
#include <string_view>

#include "core/RecordCodec.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordSchemas.h"

namespace bw {

/// Stores a record as the Base64 text of its binary stream (whole buffer, trailing zeros).
template <typename T>
class NrbfRecordCodec final : public IRecordCodec<T> {
 public:
  std::string Encode(const T& record) const override { return nrbf::SaveToBase64(record); }
  DecodeResult<T> Decode(const std::string& text) const override {
    auto loaded = nrbf::LoadFromBase64<T>(text);
    if (!loaded) return DecodeResult<T>::Fail(loaded.error().ToString());
    return DecodeResult<T>::Ok(std::move(*loaded));
  }
};

/// Gives the three records their binary-stream codecs.
void InstallRecordCodecs();

/// The cloud blob's list: the records in registry order; its capacity and modification
/// counter are saved with it.
using CloudRecordList = List<std::shared_ptr<UserDataBase<>>>;

/// The slot's text: Base64 of the whole buffer of the list's stream.
std::string SaveCloudBlob(const CloudRecordList& records);
/// The records of a slot's text, each of its own type, in stored order.
nrbf::Result<CloudRecordList> LoadCloudBlob(std::string_view text);

}  // namespace bw

namespace bw::nrbf {

/// An element of the cloud list: any of the three records, written under its own class.
template <>
struct Traits<std::shared_ptr<UserDataBase<>>> {
  static constexpr bool Nullable = true;
  static bool InGame() { return true; }
  static std::string TypeName() { return "UserDataBase"; }
  static MemberType Type() { return MemberType::Class(TypeName(), Game_Library); }
  static void Names(std::set<std::string>& names);
  static Value Write(GraphBuilder& b, const std::shared_ptr<UserDataBase<>>& record);
  static bool Read(GraphReader& r, const Value& v, std::shared_ptr<UserDataBase<>>& out);
  static bool FromJson(const Json& j, std::shared_ptr<UserDataBase<>>& out, std::string& err);
};

/// The same element written and read straight (see core/nrbf/DirectTraits.h).
template <>
struct Direct<std::shared_ptr<UserDataBase<>>> {
  static constexpr bool Primitive = false;
  static constexpr bool Referenced = true;
  static constexpr BinaryType Binary = BinaryType::Class;
  static constexpr PrimitiveType Code = PrimitiveType::None;
  /// Null, or a record of none of the three classes (written as null).
  static bool IsNull(const std::shared_ptr<UserDataBase<>>& record);
  static void Write(DirectWriter& w, const std::shared_ptr<UserDataBase<>>& record);
  static void ReadNull(std::shared_ptr<UserDataBase<>>& out) { out.reset(); }
  static void ReadRecord(DirectReader& r, uint8_t type, std::shared_ptr<UserDataBase<>>& out) {
    ReadReference(r, type, out);
  }
  static void* Target(std::shared_ptr<UserDataBase<>>& out) {
    out.reset();
    return &out;
  }
  static void Fill(DirectReader& r, RecordType type, DirectReader::Fill& f);
};

}  // namespace bw::nrbf
