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
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/nrbf/NrbfTraits.h"

namespace bw::nrbf {

/// Specialised (with a static Get()) for every saved class.
template <typename T>
struct Schema;

template <typename T>
concept Described = requires { Schema<T>::Get(); };

template <typename T>
class ClassDesc {
 public:
  explicit ClassDesc(std::string name) : name_(std::move(name)) {}

  /// Adds the next member. `field` may be a field of a base class (a derived class lists
  /// its own fields first, then the inherited ones).
  template <typename F, typename C>
    requires std::is_base_of_v<C, T>
  ClassDesc& Member(std::string name, F C::*field) {
    Entry e;
    e.name = std::move(name);
    e.type = &Traits<F>::Type;
    e.names = &Traits<F>::Names;
    e.write = [field](GraphBuilder& b, const T& obj) { return Traits<F>::Write(b, obj.*field); };
    e.read = [field](GraphReader& r, const Value& v, T& obj) { return Traits<F>::Read(r, v, obj.*field); };
    e.fromJson = [field](const Json& j, T& obj, std::string& err) {
      return Traits<F>::FromJson(j, obj.*field, err);
    };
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

  /// Reads the members by name: unknown stored members are skipped, missing ones keep the
  /// value the object already has.
  bool Read(GraphReader& r, const Value& v, T& obj) const {
    if (v.IsNull()) return true;
    const ClassObject* c = r.ClassOf(v, name_);
    if (!c || !r.Enter(v)) return false;
    for (const auto& m : c->members) {
      for (const auto& e : entries_) {
        if (e.name != m.name) continue;
        if (!e.read(r, m.value, obj)) return r.Context("member '" + m.name + "' of '" + name_ + "'");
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
  struct Entry {
    std::string name;
    MemberType (*type)() = nullptr;
    void (*names)(std::set<std::string>&) = nullptr;
    std::function<Value(GraphBuilder&, const T&)> write;
    std::function<bool(GraphReader&, const Value&, T&)> read;
    std::function<bool(const Json&, T&, std::string&)> fromJson;
    MemberType cachedType;  ///< type() for the current module name
  };

  std::string name_;
  mutable std::vector<Entry> entries_;
  mutable uint64_t typesGeneration_ = UINT64_MAX;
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
  static bool Read(GraphReader& r, const Value& v, T& out) { return Schema<T>::Get().Read(r, v, out); }
  static bool FromJson(const Json& j, T& out, std::string& err) {
    return Schema<T>::Get().FromJson(j, out, err);
  }
};

}  // namespace bw::nrbf
