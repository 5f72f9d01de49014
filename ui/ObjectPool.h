#pragma once
// Named pools of reusable scene objects. An object is free while its own active flag is off;
// handing it out shows it, and it returns to its pool simply by being hidden.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace bw {

/// The scene's object pools: pool name -> members in the order they were added.
class ObjectPool : public engine::Component, public SimpleStaticMono<ObjectPool> {
 public:
  using Members = std::vector<engine::Ref<engine::GameObject>>;

  /// Adds `obj` to the named pool (making the pool when the name is new) unless it is already
  /// a member, then hides it. Returns `obj`.
  engine::GameObject& CreatePool(const std::string& poolName, engine::GameObject& obj);
  bool ContainsKey(const std::string& poolName) const;
  /// The first free member in list order, moved under `parent` when one is given, shown.
  /// Nothing when the pool does not exist or every member is in use.
  engine::GameObject* GetInactiveObj(const std::string& poolName,
                                     engine::GameObject* parent = nullptr);
  /// Like GetInactiveObj, but with every member in use a copy of the first member is made
  /// (under `parent`, else beside the first member keeping its world placement), added at the
  /// end, shown and returned. Nothing when the pool does not exist or its first member is gone.
  engine::GameObject* GetObjIfEmptyToCreate(const std::string& poolName,
                                            engine::GameObject* parent = nullptr);
  /// Hides every member of the pool.
  void InactiveAllGroup(const std::string& poolName);
  /// Hides `obj` after `time` seconds (a routine of the pool).
  void InvokeAutoInactive(engine::GameObject& obj, float time);
  /// Removes `targetObj` from the pool and destroys it.
  void RemovePoolObject(const std::string& poolName, engine::GameObject& targetObj);
  /// Destroys every member, last to first, and forgets the pool.
  void RemovePool(const std::string& poolName);
  int GetCount(const std::string& poolName) const;

  /// The members of a pool (empty for an unknown name); destroyed members read as empty.
  const Members& GetMembers(const std::string& poolName) const;

 private:
  Members* Find(const std::string& poolName);
  const Members* Find(const std::string& poolName) const;
  static engine::GameObject* FirstFree(Members& members);

  std::unordered_map<std::string, Members> list;
};

}  // namespace bw
