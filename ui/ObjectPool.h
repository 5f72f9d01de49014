#pragma once
// Named pools of reusable scene objects. An object is free while its own active flag is off;
// handing it out shows it, and it returns to its pool simply by being hidden.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace bw {

/// The scene's object pools: pool name -> members in the order they were added. Each pool
/// keeps the places of members that went free in a min-heap, so handing out the first free
/// member costs about log(members) rather than a walk over the whole list.
class ObjectPool : public engine::Component,
                   public SimpleStaticMono<ObjectPool>,
                   private engine::HideListener {
 public:
  using Members = std::vector<engine::Ref<engine::GameObject>>;

  ObjectPool() = default;
  ~ObjectPool() override;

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
  struct Pool {
    Members members;
    std::vector<size_t> maybeFree;                // min-heap of places that may hold a free member
    std::vector<bool> queued;                     // per place: in maybeFree
    std::vector<const engine::GameObject*> keys;  // per place: its key in places_
    bool scanned = false;  // a member listens to another pool: find free members by a walk
  };
  /// Where an object sits in a pool.
  struct Place {
    Pool* pool;
    size_t index;
  };

  Pool* Find(const std::string& poolName);
  const Pool* Find(const std::string& poolName) const;
  void Add(Pool& pool, engine::GameObject& obj);
  void Queue(Pool& pool, size_t index);
  /// Forgets the places of the pool's members (before the list changes or goes).
  void Unindex(Pool& pool);
  /// Lists the places of the pool's members again and queues every one.
  void Reindex(Pool& pool);
  void ObjectHidden(engine::GameObject& object) override;
  static bool IsFree(const engine::GameObject* obj);
  static engine::GameObject* FirstFree(Pool& pool);

  std::unordered_map<std::string, Pool> list;
  std::unordered_multimap<const engine::GameObject*, Place> places_;
};

}  // namespace bw
