/*
 * Keeps named pools of scene objects and hands out the first hidden one. The pool registers as
 * hide listener on its members; when one is hidden, ObjectHidden finds its places through places_
 * and queues their indexes in the pool's heap. The heap holds candidates, not facts: FirstFree
 * tests each one and drops those that are in use or gone. Indexes are positions in members, so any
 * removal must run Unindex before the list changes and Reindex after it, or drop the pool.
 */
#include "ui/ObjectPool.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"

namespace bw {

using engine::GameObject;

// Objects can outlive the pool, so those still pointing at it as their listener are released.
// Listeners set by others are left alone.
ObjectPool::~ObjectPool() {
  for (auto& [name, pool] : list) {
    for (const auto& m : pool.members) {
      GameObject* obj = m.Get();
      if (obj != nullptr && obj->GetHideListener() == this) obj->SetHideListener(nullptr);
    }
  }
}

ObjectPool::Pool* ObjectPool::Find(const std::string& poolName) {
  auto it = list.find(poolName);
  return it == list.end() ? nullptr : &it->second;
}

const ObjectPool::Pool* ObjectPool::Find(const std::string& poolName) const {
  auto it = list.find(poolName);
  return it == list.end() ? nullptr : &it->second;
}

void ObjectPool::Queue(Pool& pool, size_t index) {
  // The flag keeps each index in the heap at most once, however often its object is hidden.
  if (pool.queued[index]) return;
  pool.queued[index] = true;
  pool.maybeFree.push_back(index);
  std::push_heap(pool.maybeFree.begin(), pool.maybeFree.end(), std::greater<>());
}

void ObjectPool::Add(Pool& pool, GameObject& obj) {
  const size_t index = pool.members.size();
  pool.members.emplace_back(&obj);
  pool.queued.push_back(false);
  pool.keys.push_back(&obj);
  // The place stores a pointer to the pool, which stays good when other pools are added because
  // unordered_map does not move its elements. An object may have several places, one for each pool
  // it is in.
  places_.emplace(&obj, Place{&pool, index});
  if (obj.GetHideListener() == nullptr) obj.SetHideListener(this);
  // An object has one listener. If someone else holds it, this pool never hears of the hiding, so
  // it gives up the heap and walks its members instead.
  if (obj.GetHideListener() != this) pool.scanned = true;
  Queue(pool, index);
}

void ObjectPool::Unindex(Pool& pool) {
  // Goes by the recorded keys because a destroyed member reads as null and could no longer be
  // looked up. The keys are only compared, never followed.
  for (const GameObject* key : pool.keys) {
    auto [from, to] = places_.equal_range(key);
    for (auto it = from; it != to;) {
      it = it->second.pool == &pool ? places_.erase(it) : std::next(it);
    }
  }
  pool.keys.clear();
  pool.maybeFree.clear();
  pool.queued.assign(pool.members.size(), false);
}

void ObjectPool::Reindex(Pool& pool) {
  Unindex(pool);
  for (size_t i = 0; i < pool.members.size(); ++i) {
    GameObject* obj = pool.members[i].Get();
    // A null is recorded too, so that keys keeps one entry per member.
    pool.keys.push_back(obj);
    if (obj != nullptr) places_.emplace(obj, Place{&pool, i});
    Queue(pool, i);
  }
}

void ObjectPool::ObjectHidden(GameObject& object) {
  auto [from, to] = places_.equal_range(&object);
  for (auto it = from; it != to; ++it) {
    Pool& pool = *it->second.pool;
    // A stale place (an earlier object at the same address) names someone else.
    if (pool.members[it->second.index].Get() == &object) Queue(pool, it->second.index);
  }
}

GameObject& ObjectPool::CreatePool(const std::string& poolName, GameObject& obj) {
  Pool& pool = list[poolName];
  bool present = false;
  auto [from, to] = places_.equal_range(&obj);
  for (auto it = from; it != to; ++it) {
    // Comparing the member as well rules out a stale place left by a destroyed object at the same
    // address.
    present = present || (it->second.pool == &pool && pool.members[it->second.index] == &obj);
  }
  if (!present) Add(pool, obj);
  obj.SetActive(false);
  return obj;
}

bool ObjectPool::ContainsKey(const std::string& poolName) const {
  return Find(poolName) != nullptr;
}

bool ObjectPool::IsFree(const GameObject* obj) {
  return obj != nullptr && !obj->ActiveSelf() && !obj->IsDestroying();
}

GameObject* ObjectPool::FirstFree(Pool& pool) {
  if (pool.scanned) {
    for (const auto& m : pool.members) {
      if (GameObject* obj = m.Get(); IsFree(obj)) return obj;
    }
    return nullptr;
  }
  // Every free member is queued (it was queued when it went free); places that are taken
  // again or gone leave the heap as they come up.
  auto& heap = pool.maybeFree;
  while (!heap.empty()) {
    const size_t index = heap.front();
    GameObject* obj = pool.members[index].Get();
    // The index stays in the heap when its object is handed out. With members 0, 1 and 2 free, the
    // first call returns 0; the next finds 0 shown, drops it and returns 1. If 0 is hidden again
    // it is queued again and comes out before 2.
    if (IsFree(obj)) return obj;
    std::pop_heap(heap.begin(), heap.end(), std::greater<>());
    heap.pop_back();
    pool.queued[index] = false;
  }
  return nullptr;
}

GameObject* ObjectPool::GetInactiveObj(const std::string& poolName, GameObject* parent) {
  Pool* pool = Find(poolName);
  if (pool == nullptr) return nullptr;
  GameObject* obj = FirstFree(*pool);
  if (obj == nullptr) return nullptr;
  if (parent != nullptr) obj->SetParent(parent);
  obj->SetActive(true);
  return obj;
}

GameObject* ObjectPool::GetObjIfEmptyToCreate(const std::string& poolName, GameObject* parent) {
  Pool* pool = Find(poolName);
  if (pool == nullptr) return nullptr;
  if (GameObject* obj = FirstFree(*pool)) {
    if (parent != nullptr) obj->SetParent(parent);
    obj->SetActive(true);
    return obj;
  }
  // The first member is the template for copies even while it is in use, so a pool whose first
  // member is destroyed can still reuse objects but not grow.
  GameObject* first = pool->members.empty() ? nullptr : pool->members.front().Get();
  if (first == nullptr || first->IsDestroying()) return nullptr;
  GameObject& copy = first->GetScene().Instantiate(*first, parent);
  Add(*pool, copy);
  copy.SetActive(true);
  return &copy;
}

void ObjectPool::InactiveAllGroup(const std::string& poolName) {
  Pool* pool = Find(poolName);
  if (pool == nullptr) return;
  for (size_t i = 0; i < pool->members.size(); ++i) {
    if (GameObject* obj = pool->members[i].Get()) obj->SetActive(false);
  }
}

namespace {
// Takes the reference by value, so it lives in the routine through the wait and can be checked
// afterwards in case the object was destroyed.
engine::Routine HideLater(engine::Ref<GameObject> obj, float time) {
  co_await engine::WaitSeconds(time);
  if (GameObject* o = obj.Get()) o->SetActive(false);
}
}  // namespace

void ObjectPool::InvokeAutoInactive(GameObject& obj, float time) {
  StartCoroutine(HideLater(engine::Ref<GameObject>(&obj), time));
}

void ObjectPool::RemovePoolObject(const std::string& poolName, GameObject& targetObj) {
  Pool* pool = Find(poolName);
  if (pool == nullptr) return;
  // Removal shifts later members down: without member 1, member 2 becomes 1. Places and heap are
  // therefore cleared first and rebuilt afterwards.
  Unindex(*pool);
  std::erase_if(pool->members, [&](const auto& m) { return m.Get() == &targetObj; });
  Reindex(*pool);
  if (targetObj.GetHideListener() == this) targetObj.SetHideListener(nullptr);
  targetObj.GetScene().Destroy(targetObj);
}

void ObjectPool::RemovePool(const std::string& poolName) {
  Pool* pool = Find(poolName);
  if (pool == nullptr) return;
  Unindex(*pool);
  // The members are moved out and the pool is forgotten before anything is destroyed, so a hide
  // notice sent during destruction finds no place in it.
  const Members members = std::move(pool->members);
  list.erase(poolName);
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (GameObject* obj = it->Get()) obj->GetScene().Destroy(*obj);
  }
}

int ObjectPool::GetCount(const std::string& poolName) const {
  const Pool* pool = Find(poolName);
  // Counts members in use and destroyed ones still listed, not just free ones.
  return pool == nullptr ? 0 : static_cast<int>(pool->members.size());
}

const ObjectPool::Members& ObjectPool::GetMembers(const std::string& poolName) const {
  static const Members none;
  const Pool* pool = Find(poolName);
  return pool == nullptr ? none : pool->members;
}

}  // namespace bw
