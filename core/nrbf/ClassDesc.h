#pragma once
// The one description of a saved class: its stored name and its members (names, C++ fields
// and therefore types) in stored order. Reading, writing and the JSON undump all use it.
//
//   template <> struct bw::nrbf::Schema<Foo> {
//     static const ClassDesc<Foo>& Get() {
//       static const auto desc = ClassDesc<Foo>("Foo").Member("count", &Foo::count);
//       return desc;
//     }
//   };
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/nrbf/DirectTraits.h"
#include "core/nrbf/NrbfTraits.h"

namespace bw::nrbf {

/// Specialised (with a static Get()) for every saved class.
template <typename T>
struct Schema;

template <typename T>
concept Described = requires {
  Schema<T>::Get();
};

template <typename T>
class ClassDesc {
 public:
  explicit ClassDesc(std::string name) : name_(std::move(name)) {}

  /// Adds the next member. `field` may be a field of a base class (a derived class lists
  /// its own fields first, then the inherited ones).
  template <typename F, typename C>
  requires std::is_base_of_v<C, T> ClassDesc& Member(std::string name, F C::*field) {
    for (const auto& other : entries_) {
      if (other.name == name)
        throw std::logic_error("member '" + name + "' listed twice in '" + name_ + "'");
    }
    Entry e;
    e.name = std::move(name);
    e.type = &Traits<F>::Type;
    e.names = &Traits<F>::Names;
    e.write = [field](GraphBuilder& b, const T& obj) { return Traits<F>::Write(b, obj.*field); };
    e.read = [field](GraphReader& r, const Value& v, T& obj) {
      return Traits<F>::Read(r, v, obj.*field);
    };
    e.fromJson = [field](const Json& j, T& obj, std::string& err) {
      return Traits<F>::FromJson(j, obj.*field, err);
    };
    static_assert(sizeof(field) <= sizeof(e.field), "member pointer does not fit");
    std::memcpy(e.field, &field, sizeof(field));
    e.directWrite = &DirectWriteField<F, C>;
    e.directRead = &DirectReadField<F, C>;
    e.declared = &DeclaredAs<F>;
    entries_.push_back(std::move(e));
    return *this;
  }

  const std::string& Name() const { return name_; }
  std::vector<std::string> MemberNames() const {
    std::vector<std::string> names;
    for (const auto& e : entries_) names.push_back(e.name);
    return names;
  }

  Value Write(GraphBuilder& b, const T& obj) const {
    if (typesGeneration_ != ModuleNameGeneration()) {
      for (auto& e : entries_) e.cachedType = e.type();
      typesGeneration_ = ModuleNameGeneration();
    }
    ClassObject c{name_, Game_Library, false, {}};
    c.members.reserve(entries_.size());
    for (const auto& e : entries_) c.members.push_back({e.name, e.cachedType, e.write(b, obj)});
    return Value::Ref(b.AddClass(std::move(c)));
  }

  /// The class record layout, for the module name in force.
  const LayoutDesc& Layout() const {
    if (layoutGeneration_ != ModuleNameGeneration()) {
      layout_ = LayoutDesc{name_, true, {}};
      for (const auto& e : entries_) layout_.members.push_back({e.name, e.type()});
      layout_.Finish();
      layoutGeneration_ = ModuleNameGeneration();
    }
    return layout_;
  }

  /// Writes the top-level record of `obj` straight to the stream.
  void DirectWrite(DirectWriter& w, const T& obj, int32_t id) const {
    w.ClassHeader(Layout(), id);
    for (const auto& e : entries_) e.directWrite(w, obj, e.field);
  }

  /// Reads a top-level record (type byte and id read) straight into `obj`.
  void DirectFill(DirectReader& r, RecordType type, int32_t id, T& obj) const {
    DirectReader::Check(IsClassRecord(static_cast<uint8_t>(type)));
    DirectMembers(r, r.ClassLayout(type, id), obj);
  }

  /// Reads the member values of a record of layout `l`, matching members by name as Read()
  /// does. Stored members this class does not have must be primitives (they are skipped).
  void DirectMembers(DirectReader& r, DirectReader::LayoutRec& l, T& obj) const {
    if (l.checkedFor != this) Bind(r, l);
    const uint32_t binding = l.binding;
    for (uint32_t i = 0; i < l.count; ++i) {
      const int16_t k = r.bindings[binding + i];
      if (k >= 0) {
        const Entry& e = entries_[static_cast<size_t>(k)];
        e.directRead(r, obj, e.field);
      } else {
        r.Bits(-k);
      }
    }
  }

  /// Reads the members by name: unknown stored members are skipped, missing ones keep the
  /// value the object already has.
  bool Read(GraphReader& r, const Value& v, T& obj) const {
    if (v.IsNull()) return true;
    const ClassObject* c = r.ClassOf(v, name_);
    if (!c || !r.Enter(v)) return false;
    for (const auto& m : c->members) {
      for (const auto& e : entries_) {
        if (e.name != m.name) continue;
        if (!e.read(r, m.value, obj))
          return r.Context("member '" + m.name + "' of '" + name_ + "'");
        break;
      }
    }
    r.Leave(v);
    return true;
  }

  bool FromJson(const Json& j, T& obj, std::string& err) const {
    if (!j.is_object()) return JsonFail(err, "expected an object of class '" + name_ + "'");
    for (const auto& [key, value] : j.items()) {
      if (key == "$type") {
        if (!value.is_string() || value.template get<std::string>() != name_) {
          return JsonFail(err, "$type: expected '" + name_ + "'");
        }
        continue;
      }
      const Entry* entry = nullptr;
      for (const auto& e : entries_) {
        if (e.name == key) entry = &e;
      }
      if (!entry) return JsonFail(err, key + ": not a member of '" + name_ + "'");
      if (!entry->fromJson(value, obj, err)) return JsonFail(err, key + ": " + err);
    }
    return true;
  }

  void Names(std::set<std::string>& names) const {
    if (!names.insert(name_).second) return;
    for (const auto& e : entries_) e.names(names);
  }

 private:
  template <typename F, typename C>
  static void DirectWriteField(DirectWriter& w, const T& obj, const unsigned char* field) {
    F C::*member;
    std::memcpy(&member, field, sizeof(member));
    WriteMember(w, obj.*member);
  }
  template <typename F, typename C>
  static void DirectReadField(DirectReader& r, T& obj, const unsigned char* field) {
    F C::*member;
    std::memcpy(&member, field, sizeof(member));
    ReadMember(r, obj.*member);
  }

  /// Matches the stored members of `l` with this class's members (first one of the name).
  void Bind(DirectReader& r, DirectReader::LayoutRec& l) const {
    DirectReader::Check(l.name == name_);
    const auto start = static_cast<uint32_t>(r.bindings.size());
    std::vector<uint8_t> used(entries_.size(), 0);
    const DirectReader::MemberRec* m = r.Members(l);
    size_t next = 0;  // stored members usually come in this class's order: look there first
    for (uint32_t i = 0; i < l.count; ++i) {
      int16_t bound = -1;
      size_t k = next < entries_.size() && entries_[next].name == m[i].name ? next : 0;
      for (; k < entries_.size(); ++k) {
        if (entries_[k].name != m[i].name) continue;
        next = k + 1;
        // A member read twice, or declared otherwise than written, is left to the general reader.
        DirectReader::Check(!used[k] && entries_[k].declared(m[i]));
        used[k] = 1;
        bound = static_cast<int16_t>(k);
        break;
      }
      if (bound < 0) {
        DirectReader::Check(m[i].type == BinaryType::Primitive);
        const int size = PrimitiveSize(m[i].primitive);
        DirectReader::Check(size > 0);
        bound = static_cast<int16_t>(-size);
      }
      r.bindings.push_back(bound);
    }
    l.binding = start;
    l.checkedFor = this;
  }

  struct Entry {
    std::string name;
    MemberType (*type)() = nullptr;
    void (*names)(std::set<std::string>&) = nullptr;
    std::function<Value(GraphBuilder&, const T&)> write;
    std::function<bool(GraphReader&, const Value&, T&)> read;
    std::function<bool(const Json&, T&, std::string&)> fromJson;
    MemberType cachedType;                    ///< type() for the current module name
    alignas(8) unsigned char field[16] = {};  ///< the member pointer
    void (*directWrite)(DirectWriter&, const T&, const unsigned char*) = nullptr;
    void (*directRead)(DirectReader&, T&, const unsigned char*) = nullptr;
    bool (*declared)(const DirectReader::MemberRec&) = nullptr;
  };

  std::string name_;
  mutable std::vector<Entry> entries_;
  mutable uint64_t typesGeneration_ = UINT64_MAX;
  mutable LayoutDesc layout_;
  mutable uint64_t layoutGeneration_ = UINT64_MAX;
};

/// Described classes: class records of the game library, referenced (never inline).
template <Described T>
struct Traits<T> {
  static constexpr bool Nullable = true;
  static bool InGame() { return true; }
  static std::string TypeName() { return Schema<T>::Get().Name(); }
  static MemberType Type() { return MemberType::Class(TypeName(), Game_Library); }
  static void Names(std::set<std::string>& names) { Schema<T>::Get().Names(names); }
  static Value Write(GraphBuilder& b, const T& v) { return Schema<T>::Get().Write(b, v); }
  static bool Read(GraphReader& r, const Value& v, T& out) {
    return Schema<T>::Get().Read(r, v, out);
  }
  static bool FromJson(const Json& j, T& out, std::string& err) {
    return Schema<T>::Get().FromJson(j, out, err);
  }
};

/// Described classes: referenced class records of the game library.
template <Described T>
struct Direct<T> {
  static constexpr bool Primitive = false;
  static constexpr bool Referenced = true;
  static constexpr BinaryType Binary = BinaryType::Class;
  static constexpr PrimitiveType Code = PrimitiveType::None;
  static bool IsNull(const T&) { return false; }
  static void Write(DirectWriter& w, const T& v) { w.Reference(&v, &WriteRecord); }
  static void WriteRecord(DirectWriter& w, const void* obj, int32_t id) {
    Schema<T>::Get().DirectWrite(w, *static_cast<const T*>(obj), id);
  }
  static void ReadNull(T&) {}
  static void ReadRecord(DirectReader& r, uint8_t type, T& out) { ReadReference(r, type, out); }
  static void* Target(T& out) { return &out; }
  static void Fill(DirectReader& r, RecordType type, DirectReader::Fill& f) {
    Schema<T>::Get().DirectFill(r, type, f.id, *static_cast<T*>(f.target));
  }
};

}  // namespace bw::nrbf
