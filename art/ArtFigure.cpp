/*
 * Builds the posed, tinted parts of one animation frame and measures them. BuildFrame works on
 * copies, so the figure's own parts stay unchanged; it applies the group's pose, then the pose of
 * the whole frame. Bounds runs the same build and takes the extremes of the outlines from
 * PartPoints.
 */
#include "art/ArtFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Tessellator.h"

namespace bw {

using engine::SpritePart;
using engine::SpriteShape;
using engine::Vec2;

namespace {

Vec2 Scale(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }

// Moves each channel towards white, keeping alpha: an amount of 0.5 takes 0.2 to 0.6.
engine::Color Flash(engine::Color c, float amount) {
  return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount,
          c.a};
}

}  // namespace

// Scales, then turns about the pivot, then shifts, so the pose's offset is itself neither scaled
// nor turned.
void ApplyPose(SpritePart& part, const ArtPose& pose) {
  const Vec2 s = pose.scale;
  if (s.x != 1.0f || s.y != 1.0f) {
    // A turned part is scaled along its own axes by the pose's scale turned with it: good
    // enough for the small squashes the frames use.
    const float ax = std::fabs(s.x), ay = std::fabs(s.y);
    // The signed scale lets a factor of -1 mirror the part's position across the pivot, while the
    // size takes the absolute value and stays positive.
    part.offset = pose.pivot + Scale(part.offset - pose.pivot, s);
    part.size = {part.size.x * ax, part.size.y * ay};
    // A radius has no direction, so it takes the geometric mean: a scale of 4 by 1 doubles it.
    part.radius *= std::sqrt(ax * ay);
    // Points are stored unturned, so each is rotated into place, scaled and rotated back.
    for (Vec2& p : part.points)
      p = Vec2::Rotate(Scale(Vec2::Rotate(p, part.rotationDeg), s), -part.rotationDeg);
  }
  if (pose.rotation != 0.0f) {
    part.offset = pose.pivot + Vec2::Rotate(part.offset - pose.pivot, pose.rotation);
    part.rotationDeg += pose.rotation;
  }
  part.offset += pose.offset;
}

// Returns the first match, or -1 for an unknown name, which BuildFrame clamps to frame 0.
int ArtFigure::FrameIndex(const std::string& name) const {
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<SpritePart> ArtFigure::BuildFrame(int index, bool showWeapons) const {
  std::vector<SpritePart> out;
  out.reserve(parts.size());
  const ArtFrame* frame = nullptr;
  if (!frames.empty()) frame = &frames[size_t(std::clamp(index, 0, FrameCount() - 1))];
  for (const ArtPart& p : parts) {
    if (p.weapon && !showWeapons) continue;
    SpritePart sp = p.part;
    if (frame != nullptr) {
      auto it = frame->groups.find(p.group);
      if (it != frame->groups.end()) {
        if (it->second.hidden) continue;
        ApplyPose(sp, it->second);
      }
      // Comes after the group's pose, so the whole figure moves with its groups already posed.
      ApplyPose(sp, frame->whole);
      if (frame->flash > 0.0f) {
        sp.color = Flash(sp.color, frame->flash);
        sp.outlineColor = Flash(sp.outlineColor, frame->flash * 0.6f);
      }
      sp.color.a *= frame->alpha;
      sp.outlineColor.a *= frame->alpha;
    }
    out.push_back(std::move(sp));
  }
  return out;
}

std::vector<Vec2> PartPoints(const SpritePart& p, float detail) {
  const Vec2 half = p.size * 0.5f;
  std::vector<Vec2> pts;
  switch (p.shape) {
    case SpriteShape::Rect:
      pts = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
      break;
    case SpriteShape::RoundedRect:
      pts = engine::RoundedRectOutline({-half.x, -half.y, p.size.x, p.size.y}, p.radius, detail);
      break;
    case SpriteShape::Circle:
      pts = engine::CircleOutline({0, 0}, half.x, detail);
      break;
    case SpriteShape::Ellipse: {
      // Starts from a circle on the longer half-axis and squashes it: halves of 4 and 2 keep x and
      // halve y. The check on m avoids dividing by zero.
      const float m = std::max(half.x, half.y);
      pts = engine::CircleOutline({0, 0}, m, detail);
      if (m > 0.0f) {
        for (Vec2& v : pts) v = {v.x * half.x / m, v.y * half.y / m};
      }
      break;
    }
    case SpriteShape::Arc: {
      pts = engine::ArcPoints({0, 0}, half.x, p.startDeg, p.sweepDeg, detail);
      // Without an inner radius the centre closes a pie slice. Otherwise the inner arc is added
      // backwards, so that the outline of the ring does not cross itself.
      if (p.radius <= 0.0f) {
        pts.insert(pts.begin(), Vec2{0, 0});
      } else {
        std::vector<Vec2> inner =
            engine::ArcPoints({0, 0}, p.radius, p.startDeg, p.sweepDeg, detail);
        pts.insert(pts.end(), inner.rbegin(), inner.rend());
      }
      break;
    }
    case SpriteShape::Polygon:
    case SpriteShape::Line:
      pts = p.points;
      break;
  }
  // Shapes were built around the origin; this turns and moves them into the figure's space.
  for (Vec2& v : pts) v = p.offset + Vec2::Rotate(v, p.rotationDeg);
  return pts;
}

engine::RectF ArtFigure::Bounds(int index, bool showWeapons) const {
  // The box starts inside out, so l > r at the end means that no visible point was found, and an
  // empty rectangle is returned.
  float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
  for (const SpritePart& p : BuildFrame(index, showWeapons)) {
    if (p.color.a <= 0.0f && p.outlineColor.a <= 0.0f) continue;
    for (Vec2 v : PartPoints(p)) {
      l = std::min(l, v.x);
      r = std::max(r, v.x);
      b = std::min(b, v.y);
      t = std::max(t, v.y);
    }
  }
  if (l > r) return {};
  return {l, b, r - l, t - b};
}

}  // namespace bw
