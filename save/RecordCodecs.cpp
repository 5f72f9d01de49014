/*
 * Connects the three saved records to the binary stream format, as separate Base64 texts and as
 * one list for the cloud blob. A list element is a pointer to the common base, so its real class
 * is found by dynamic_cast when writing and by stored class name when reading. This happens on two
 * routes, the Value graph with JSON and the direct writer and reader, and both must recognise the
 * same classes.
 */
#include "save/RecordCodecs.h"

namespace bw {

void InstallRecordCodecs() {
  // SetCodec is given addresses, so the codecs are static and still exist after this function
  // returns.
  static const NrbfRecordCodec<UserInfoDataBase> info;
  static const NrbfRecordCodec<UserBattleDataBase> battle;
  static const NrbfRecordCodec<VersionChecker> version;
  UserDataBase<UserInfoDataBase>::SetCodec(&info);
  UserDataBase<UserBattleDataBase>::SetCodec(&battle);
  UserDataBase<VersionChecker>::SetCodec(&version);
}

std::string SaveCloudBlob(const CloudRecordList& records) { return nrbf::SaveToBase64(records); }

nrbf::Result<CloudRecordList> LoadCloudBlob(std::string_view text) {
  return nrbf::LoadFromBase64<CloudRecordList>(text);
}

}  // namespace bw

namespace bw::nrbf {
namespace {

// Hands the record to out only after a successful read, so a failure leaves out as the caller
// reset it. make_shared<T> also ensures destruction as T when the last owner is a base pointer.
template <typename T>
bool ReadAs(GraphReader& r, const Value& v, std::shared_ptr<UserDataBase<>>& out) {
  auto record = std::make_shared<T>();
  if (!Traits<T>::Read(r, v, *record)) return false;
  out = std::move(record);
  return true;
}

template <typename T>
bool UndumpAs(const Json& j, std::shared_ptr<UserDataBase<>>& out, std::string& err) {
  auto record = std::make_shared<T>();
  if (!Traits<T>::FromJson(j, *record, err)) return false;
  out = std::move(record);
  return true;
}

}  // namespace

void Traits<std::shared_ptr<UserDataBase<>>>::Names(std::set<std::string>& names) {
  Traits<UserInfoDataBase>::Names(names);
  Traits<UserBattleDataBase>::Names(names);
  Traits<VersionChecker>::Names(names);
}

Value Traits<std::shared_ptr<UserDataBase<>>>::Write(
    GraphBuilder& b, const std::shared_ptr<UserDataBase<>>& record) {
  // dynamic_cast on a null pointer gives null, so an empty record fails all three tests and
  // reaches Value::Null(), as does a record of another class.
  if (const auto* info = dynamic_cast<const UserInfoDataBase*>(record.get())) {
    return Traits<UserInfoDataBase>::Write(b, *info);
  }
  if (const auto* battle = dynamic_cast<const UserBattleDataBase*>(record.get())) {
    return Traits<UserBattleDataBase>::Write(b, *battle);
  }
  if (const auto* version = dynamic_cast<const VersionChecker*>(record.get())) {
    return Traits<VersionChecker>::Write(b, *version);
  }
  return Value::Null();
}

bool Traits<std::shared_ptr<UserDataBase<>>>::Read(GraphReader& r, const Value& v,
                                                   std::shared_ptr<UserDataBase<>>& out) {
  out.reset();
  // Null is a valid element and succeeds with out empty; a value of another non-object kind fails
  // below.
  if (v.IsNull()) return true;
  const ClassObject* c = v.kind == Value::Kind::Object ? r.graph().Class(v.object) : nullptr;
  if (!c) return r.Fail("expected a saved record");
  if (c->name == Traits<UserInfoDataBase>::TypeName()) return ReadAs<UserInfoDataBase>(r, v, out);
  if (c->name == Traits<UserBattleDataBase>::TypeName())
    return ReadAs<UserBattleDataBase>(r, v, out);
  if (c->name == Traits<VersionChecker>::TypeName()) return ReadAs<VersionChecker>(r, v, out);
  return r.Fail("'" + c->name + "' is not a saved record");
}

bool Traits<std::shared_ptr<UserDataBase<>>>::FromJson(const Json& j,
                                                       std::shared_ptr<UserDataBase<>>& out,
                                                       std::string& err) {
  out.reset();
  if (j.is_null()) return true;
  // The checks run left to right, so $type is converted only once it is known to exist as a
  // string. With {"$type": 5} the is_string test stops the conversion.
  const std::string type = j.is_object() && j.contains("$type") && j["$type"].is_string()
                               ? j["$type"].get<std::string>()
                               : std::string();
  if (type == Traits<UserInfoDataBase>::TypeName()) return UndumpAs<UserInfoDataBase>(j, out, err);
  if (type == Traits<UserBattleDataBase>::TypeName())
    return UndumpAs<UserBattleDataBase>(j, out, err);
  if (type == Traits<VersionChecker>::TypeName()) return UndumpAs<VersionChecker>(j, out, err);
  return JsonFail(err, "expected a saved record with a known $type");
}

bool Direct<std::shared_ptr<UserDataBase<>>>::IsNull(
    const std::shared_ptr<UserDataBase<>>& record) {
  return dynamic_cast<const UserInfoDataBase*>(record.get()) == nullptr &&
         dynamic_cast<const UserBattleDataBase*>(record.get()) == nullptr &&
         dynamic_cast<const VersionChecker*>(record.get()) == nullptr;
}

// Expects a record for which IsNull returned false. The last branch dereferences record and casts
// by reference, which throws std::bad_cast for a class outside the three.
void Direct<std::shared_ptr<UserDataBase<>>>::Write(DirectWriter& w,
                                                    const std::shared_ptr<UserDataBase<>>& record) {
  if (const auto* info = dynamic_cast<const UserInfoDataBase*>(record.get())) {
    return Direct<UserInfoDataBase>::Write(w, *info);
  }
  if (const auto* battle = dynamic_cast<const UserBattleDataBase*>(record.get())) {
    return Direct<UserBattleDataBase>::Write(w, *battle);
  }
  Direct<VersionChecker>::Write(w, dynamic_cast<const VersionChecker&>(*record));
}

namespace {

template <typename T>
void FillAs(DirectReader& r, DirectReader::LayoutRec& l, std::shared_ptr<UserDataBase<>>& out) {
  auto record = std::make_shared<T>();
  // The members are read into the heap object itself, whose address stays the same when ownership
  // moves to out.
  Schema<T>::Get().DirectMembers(r, l, *record);
  out = std::move(record);
}

}  // namespace

void Direct<std::shared_ptr<UserDataBase<>>>::Fill(DirectReader& r, RecordType type,
                                                   DirectReader::Fill& f) {
  // f.target must be the pointer that Target returned, since the cast from void* cannot check the
  // type.
  auto& out = *static_cast<std::shared_ptr<UserDataBase<>>*>(f.target);
  DirectReader::Check(IsClassRecord(static_cast<uint8_t>(type)));
  DirectReader::LayoutRec& l = r.ClassLayout(type, f.id);
  if (l.name == Traits<UserInfoDataBase>::TypeName()) return FillAs<UserInfoDataBase>(r, l, out);
  if (l.name == Traits<UserBattleDataBase>::TypeName())
    return FillAs<UserBattleDataBase>(r, l, out);
  // The last class is tested by Check instead of a branch, so a new record class needs its own
  // branch above this line.
  DirectReader::Check(l.name == Traits<VersionChecker>::TypeName());
  FillAs<VersionChecker>(r, l, out);
}

}  // namespace bw::nrbf
