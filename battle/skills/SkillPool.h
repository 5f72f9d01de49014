#pragma once
// Takes a magic object of a given kind from its pool ("Sk1" … "Sk10", "Sk4_2", "Sk8_2",
// "Sk10_2"), making a copy when every member is in use.
#include <string>

#include "engine/scene/GameObject.h"
#include "ui/ObjectPool.h"

namespace bw {

/// The pool name of magic `num` ("Sk3"), or of its child kind ("Sk4_2").
inline std::string SkillPoolName(int num, bool child = false) {
  return "Sk" + std::to_string(num) + (child ? "_2" : "");
}

/// The skill component of a shown pool object, or nullptr when the pool cannot give one.
template <class T>
T* TakeSkill(const std::string& poolName) {
  ObjectPool* pool = ObjectPool::Inst();
  if (pool == nullptr) return nullptr;
  engine::GameObject* obj = pool->GetObjIfEmptyToCreate(poolName);
  if (obj == nullptr) return nullptr;
  T* skill = obj->GetComponent<T>();
  if (skill == nullptr) obj->SetActive(false);  // not that kind: give it back
  return skill;
}

}  // namespace bw
