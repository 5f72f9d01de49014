/*
 * Builds registered scenes from their steps and swaps the active one. Direct loads requested
 * during a frame are queued and carried out by BeginFrame, because replacing the scene at once
 * would destroy objects whose hooks are still running. Background loads fill a second scene beside
 * the running one, one step per BeginFrame.
 */
#include "engine/scene/SceneManager.h"

namespace bw::engine {

void SceneManager::Register(const std::string& name, BuildStep build, SceneOptions options) {
  Register(name, std::vector<BuildStep>{std::move(build)}, options);
}

void SceneManager::Register(const std::string& name, std::vector<BuildStep> steps,
                            SceneOptions options) {
  scenes_[name] = Entry{std::move(steps), options};
}

std::unique_ptr<Scene> SceneManager::BuildNow(const std::string& name) {
  const Entry& e = scenes_.at(name);
  auto scene = std::make_unique<Scene>(name, e.options);
  for (const auto& step : e.steps) {
    if (step) step(*scene);
  }
  return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  active_.reset();  // the old scene's objects get OnDisable/OnDestroy first
  active_ = std::move(scene);
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) return false;
  pending_.reset();
  // ticking_ covers frames run by Tick; InFrame() covers a loop that calls BeginFrame and then
  // ticks the scene itself.
  if (ticking_ || (active_ && active_->InFrame())) {
    queuedLoad_ = name;
    return true;
  }
  active_.reset();
  active_ = BuildNow(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Has(name)) return nullptr;
  pending_ = std::make_unique<Pending>();
  pending_->name = name;
  pending_->scene = std::make_unique<Scene>(name, scenes_.at(name).options);
  pending_->op = std::make_shared<AsyncOperation>();
  return pending_->op;
}

void SceneManager::AdvanceAsync() {
  if (!pending_) return;
  Pending& p = *pending_;
  const auto& steps = scenes_.at(p.name).steps;
  if (p.nextStep < steps.size()) {
    if (steps[p.nextStep]) steps[p.nextStep](*p.scene);
    ++p.nextStep;
    // Three steps report 0.3, 0.6 and 0.9, and the fourth call can activate. With no steps this
    // branch is not entered, so nothing divides by zero.
    p.op->progress = 0.9f * static_cast<float>(p.nextStep) / static_cast<float>(steps.size());
    return;  // activation comes on a later frame
  }
  p.op->progress = 0.9f;
  if (!p.op->allowSceneActivation) return;
  // Detached first: tearing down the old scene runs hooks, and a LoadSceneAsync made by one of
  // them must keep its new pending_.
  std::unique_ptr<Pending> done = std::move(pending_);
  Activate(std::move(done->scene));
  done->op->progress = 1.0f;
  done->op->isDone = true;
}

void SceneManager::Tick(float frameDt) {
  BeginFrame();
  ticking_ = true;
  if (active_) active_->Tick(frameDt);
  ticking_ = false;
}

void SceneManager::BeginFrame() {
  ticking_ = true;
  if (!queuedLoad_.empty()) {
    // Taken out before building, so that a LoadScene made by a build step stays queued for the
    // next frame.
    const std::string name = std::move(queuedLoad_);
    queuedLoad_.clear();
    active_.reset();
    active_ = BuildNow(name);
  }
  AdvanceAsync();
  ticking_ = false;
}

}  // namespace bw::engine
