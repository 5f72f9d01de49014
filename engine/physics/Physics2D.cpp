#include "engine/physics/Physics2D.h"

namespace bw::engine {

struct Physics2D::Impl {};

Physics2D::Physics2D(Scene& scene) : scene_(&scene), impl_(std::make_unique<Impl>()) {
  matrix_.fill(All_Layers);
}
Physics2D::~Physics2D() = default;
void Physics2D::Step(float) {}
void Physics2D::SyncTransforms() {}
size_t Physics2D::BodyCount() const { return 0; }

}  // namespace bw::engine
