#pragma once
// Keeps the scenes of the game by name and switches between them, at once or spread over
// frames with a progress value.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace bw::engine {

/// A background scene load. `progress` rises to 0.9 while building and stays there until
/// `allowSceneActivation` is true; it is 1 and `isDone` once the new scene is active.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

/// Registered scenes and the one that runs.
class SceneManager {
 public:
  /// One part of building a scene; a scene is built by its steps in order.
  using BuildStep = std::function<void(Scene&)>;

  void Register(const std::string& name, BuildStep build, SceneOptions options = {});
  /// A scene built in several steps: an asynchronous load runs one step per frame.
  void Register(const std::string& name, std::vector<BuildStep> steps, SceneOptions options = {});
  bool Has(const std::string& name) const { return scenes_.count(name) != 0; }

  /// The running scene, or nullptr before the first load.
  Scene* Active() const { return active_.get(); }
  /// Replaces the running scene with a fresh build of `name`. Asked during a frame, the
  /// switch happens at the start of the next Tick. False for an unknown name.
  bool LoadScene(const std::string& name);
  /// Starts building `name` in the background (one step per frame); nullptr for an unknown
  /// name. A new request replaces an unfinished one.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  /// Runs one frame: a pending switch, one step of a background load, then the active
  /// scene's frame.
  void Tick(float frameDt);
  /// The first half of Tick: a pending switch and one step of a background load, for a
  /// loop that ticks the active scene itself.
  void BeginFrame();

 private:
  struct Entry {
    std::vector<BuildStep> steps;
    SceneOptions options;
  };
  struct Pending {
    std::string name;
    std::unique_ptr<Scene> scene;
    size_t nextStep = 0;
    std::shared_ptr<AsyncOperation> op;
  };
  std::unique_ptr<Scene> BuildNow(const std::string& name);
  void Activate(std::unique_ptr<Scene> scene);
  void AdvanceAsync();

  std::map<std::string, Entry> scenes_;
  std::unique_ptr<Scene> active_;
  std::string queuedLoad_;
  std::unique_ptr<Pending> pending_;
  bool ticking_ = false;
};

}  // namespace bw::engine
