/*
 * Instantiates the skill templates in a scene as inactive objects for the pools. The numbered
 * skills come first and then the children listed in Skill_Child_Nums, and the returned pointers
 * keep that order.
 */
#include "battle/skills/SkillObjects.h"

#include "battle/skills/SkillComponentKinds.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"

namespace bw {

std::string SkillTemplatePath(int num, bool child) {
  return "Skills/" + std::to_string(num) + (child ? "_2" : "");
}

SkillObjects BuildSkillObjects(engine::Scene& scene, const std::vector<std::string>& poolNames,
                               const std::vector<std::string>& otherPoolNames) {
  // One library per call: the templates are read once for a scene and then copied by the pools.
  engine::TemplateLibrary library(engine::TemplateLibrary::DefaultRoot(), SkillRegistry());
  auto build = [&](const std::string& path, const std::string& name) {
    engine::GameObject& obj = library.Instantiate(scene, path);
    obj.SetActive(false);
    // An empty name leaves the object with the name it was instantiated with.
    if (!name.empty()) obj.SetName(name);
    return &obj;
  };
  SkillObjects out;
  for (int m = 1; m <= 10; ++m) {
    const auto k = static_cast<size_t>(m - 1);
    // Magic m takes poolNames[m - 1]. A short list is accepted: with 8 names, magic 9 and 10 are
    // still built but not renamed.
    out.skills.push_back(build(SkillTemplatePath(m), k < poolNames.size() ? poolNames[k] : ""));
  }
  for (size_t i = 0; i < 3; ++i) {
    // Names go by position, so otherPoolNames[0] belongs to the child of magic 4, [1] to that of 8
    // and [2] to that of 10.
    out.others.push_back(build(SkillTemplatePath(Skill_Child_Nums[i], true),
                               i < otherPoolNames.size() ? otherPoolNames[i] : ""));
  }
  return out;
}

}  // namespace bw
