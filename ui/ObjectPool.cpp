#include "ui/ObjectPool.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"

namespace bw {

using engine::GameObject;

ObjectPool::Members* ObjectPool::Find(const std::string& poolName) {
  auto it = list.find(poolName);
  return it == list.end() ? nullptr : &it->second;
}

const ObjectPool::Members* ObjectPool::Find(const std::string& poolName) const {
  auto it = list.find(poolName);
  return it == list.end() ? nullptr : &it->second;
}

GameObject& ObjectPool::CreatePool(const std::string& poolName, GameObject& obj) {
  Members& members = list[poolName];
  const bool present =
      std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.Get() == &obj; });
  if (!present) members.emplace_back(&obj);
  obj.SetActive(false);
  return obj;
}

bool ObjectPool::ContainsKey(const std::string& poolName) const {
  return Find(poolName) != nullptr;
}

GameObject* ObjectPool::FirstFree(Members& members) {
  for (const auto& m : members) {
    GameObject* obj = m.Get();
    if (obj != nullptr && !obj->ActiveSelf() && !obj->IsDestroying()) return obj;
  }
  return nullptr;
}

GameObject* ObjectPool::GetInactiveObj(const std::string& poolName, GameObject* parent) {
  Members* members = Find(poolName);
  if (members == nullptr) return nullptr;
  GameObject* obj = FirstFree(*members);
  if (obj == nullptr) return nullptr;
  if (parent != nullptr) obj->SetParent(parent);
  obj->SetActive(true);
  return obj;
}

GameObject* ObjectPool::GetObjIfEmptyToCreate(const std::string& poolName, GameObject* parent) {
  Members* members = Find(poolName);
  if (members == nullptr) return nullptr;
  if (GameObject* obj = FirstFree(*members)) {
    if (parent != nullptr) obj->SetParent(parent);
    obj->SetActive(true);
    return obj;
  }
  GameObject* first = members->empty() ? nullptr : members->front().Get();
  if (first == nullptr || first->IsDestroying()) return nullptr;
  GameObject& copy = first->GetScene().Instantiate(*first, parent);
  members->emplace_back(&copy);
  copy.SetActive(true);
  return &copy;
}

void ObjectPool::InactiveAllGroup(const std::string& poolName) {
  Members* members = Find(poolName);
  if (members == nullptr) return;
  for (const auto& m : *members) {
    if (GameObject* obj = m.Get()) obj->SetActive(false);
  }
}

namespace {
engine::Routine HideLater(engine::Ref<GameObject> obj, float time) {
  co_await engine::WaitSeconds(time);
  if (GameObject* o = obj.Get()) o->SetActive(false);
}
}  // namespace

void ObjectPool::InvokeAutoInactive(GameObject& obj, float time) {
  StartCoroutine(HideLater(engine::Ref<GameObject>(&obj), time));
}

void ObjectPool::RemovePoolObject(const std::string& poolName, GameObject& targetObj) {
  Members* members = Find(poolName);
  if (members == nullptr) return;
  std::erase_if(*members, [&](const auto& m) { return m.Get() == &targetObj; });
  targetObj.GetScene().Destroy(targetObj);
}

void ObjectPool::RemovePool(const std::string& poolName) {
  Members* members = Find(poolName);
  if (members == nullptr) return;
  for (auto it = members->rbegin(); it != members->rend(); ++it) {
    if (GameObject* obj = it->Get()) obj->GetScene().Destroy(*obj);
  }
  list.erase(poolName);
}

int ObjectPool::GetCount(const std::string& poolName) const {
  const Members* members = Find(poolName);
  return members == nullptr ? 0 : static_cast<int>(members->size());
}

const ObjectPool::Members& ObjectPool::GetMembers(const std::string& poolName) const {
  static const Members none;
  const Members* members = Find(poolName);
  return members == nullptr ? none : *members;
}

}  // namespace bw
