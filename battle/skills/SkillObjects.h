#pragma once
// Builds the hero's magic objects from their templates ("Skills/1" … "Skills/10" and the
// children "Skills/4_2", "Skills/8_2", "Skills/10_2"), hidden and ready to seed the pools.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace bw::engine {
class Scene;
}

namespace bw {

/// The objects of magic 1 to 10 and of the children of magic 4, 8 and 10.
struct SkillObjects {
  std::vector<engine::GameObject*> skills;
  std::vector<engine::GameObject*> others;
};

/// The numbers of the magics that have a child template, in pool order.
inline constexpr int Skill_Child_Nums[3] = {4, 8, 10};

/// One hidden object per template, named after its pool (`poolNames` for magic 1 to 10,
/// `otherPoolNames` for the children). Throws TemplateError when a template is missing or
/// wrong.
SkillObjects BuildSkillObjects(engine::Scene& scene, const std::vector<std::string>& poolNames,
                               const std::vector<std::string>& otherPoolNames);

/// The template path of magic `num` ("Skills/3") or of its child ("Skills/4_2").
std::string SkillTemplatePath(int num, bool child = false);

}  // namespace bw
