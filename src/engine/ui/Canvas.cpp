/*
 * Turns a tree of interface objects into a flat list of elements placed in screen pixels, then
 * draws that list or tests a point against it. Walk descends from the canvas object, handing each
 * child the matrix, rectangle, group state and clip resolved for its parent. BuildDrawList and
 * Raycast both start from CollectElements, so they agree on placement; drawing reads the list
 * forwards and hit-testing backwards. Screen size and scale are computed afresh on each call, so a
 * resize needs no notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace qr {

namespace {

// What a parent hands down. Walk changes its own copy, so a mask or group in one branch does not
// leak into its siblings.
struct WalkState {
  glm::mat3 toScreen;
  UiRect rect;
  CanvasGroupState group;
  glm::vec4 clip;
};

// The overlap of two clips (x, y, width, height; width 0 = none); width and height below zero
// when they do not overlap.
glm::vec4 IntersectClip(const glm::vec4& a, const glm::vec4& b) {
  if (a.z <= 0.0f) return b;
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z);
  const float y1 = std::min(a.y + a.w, b.y + b.w);
  // Spans 0 to 100 and 150 to 200 give x0 = 150 and x1 = 100, so a width of -50.
  return {x0, y0, x1 - x0, y1 - y0};
}

void Walk(const GameObject& object, const WalkState& parent, bool isRoot,
          std::vector<CanvasElement>& out) {
  if (!object.ActiveSelf()) return;
  WalkState state = parent;
  // The root keeps the matrix and rectangle from CollectElements, because its size comes from the
  // screen and not from its RectTransform.
  if (!isRoot) {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
      state.toScreen = parent.toScreen * rect->LocalMatrixIn(parent.rect);
      state.rect = rect->RectIn(parent.rect);
    }
  }
  if (const auto* group = object.GetComponent<CanvasGroup>()) {
    state.group = group->Combine(parent.group);
  }
  if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
    const glm::vec3 a = state.toScreen * glm::vec3(state.rect.min, 1.0f);
    const glm::vec3 b = state.toScreen * glm::vec3(state.rect.max, 1.0f);
    // The canvas matrix flips y, so the element's min corner lands at the larger screen y; the
    // corners are sorted again here.
    const glm::vec2 lo = glm::min(glm::vec2(a), glm::vec2(b));
    const glm::vec2 hi = glm::max(glm::vec2(a), glm::vec2(b));
    // The mask also clips graphics on its own object, which are collected below. An empty result
    // must stop here: passed on, a width of 0 would mean no clip to the children.
    state.clip = IntersectClip(state.clip, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    // Nothing of the sub-tree can show or take the pointer.
    if (state.clip.z <= 0.0f || state.clip.w <= 0.0f) return;
  }
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->Enabled()) continue;
    out.push_back({graphic, state.toScreen, state.rect, state.group, state.clip});
  }
  // Nested canvases are walked like any other child, which is why CanvasSystem::RootCanvases
  // leaves them out.
  for (const Transform* child : object.transform().Children()) {
    Walk(child->gameObject(), state, false, out);
  }
}

bool ClipContains(const glm::vec4& clip, const glm::vec2& p) {
  if (clip.z <= 0.0f) return true;
  return p.x >= clip.x && p.x <= clip.x + clip.z && p.y >= clip.y && p.y <= clip.y + clip.w;
}

}  // namespace

void Canvas::SetMatchWidthOrHeight(float value) {
  _matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
}

glm::vec2 Canvas::ScreenSize() const {
  if (const auto* screen = GetEngine().GetService<Screen>()) {
    return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
  }
  return _referenceResolution;
}

float Canvas::ScaleFactor() const {
  const glm::vec2 screen = ScreenSize();
  // Keeps zero and negative sizes, such as a minimised window's, away from the logarithms and the
  // division in RootRect.
  if (screen.x <= 0.0f || screen.y <= 0.0f || _referenceResolution.x <= 0.0f ||
      _referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  const float logWidth = std::log2(screen.x / _referenceResolution.x);
  const float logHeight = std::log2(screen.y / _referenceResolution.y);
  // A 1440 x 1280 screen against 720 x 1280 gives logarithms 1 and 0: match 0 yields scale 2,
  // match 1 yields 1, and 0.5 yields 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

UiRect Canvas::RootRect() const {
  const glm::vec2 half = ScreenSize() / ScaleFactor() * 0.5f;
  return {-half, half};
}

glm::mat3 Canvas::CanvasToScreenMatrix() const {
  const float s = ScaleFactor();
  const glm::vec2 screen = ScreenSize();
  glm::mat3 m(1.0f);
  // glm matrices are filled by column, so m[2] is the translation. At scale 2 on a 1440 x 2560
  // screen, canvas point (360, 640) maps to pixel (1440, 0), the top right corner.
  m[0] = {s, 0.0f, 0.0f};
  m[1] = {0.0f, -s, 0.0f};
  m[2] = {screen.x * 0.5f, screen.y * 0.5f, 1.0f};
  return m;
}

glm::vec2 Canvas::ScreenToCanvasPoint(const glm::vec2& screenPoint) const {
  const glm::vec3 p = glm::inverse(CanvasToScreenMatrix()) * glm::vec3(screenPoint, 1.0f);
  return {p.x, p.y};
}

void Canvas::CollectElements(std::vector<CanvasElement>& out) const {
  out.clear();
  // Walk tests just each object's own active flag, so inactive ancestors of the canvas have to be
  // caught here.
  if (!gameObject().ActiveInHierarchy()) return;
  const WalkState root{CanvasToScreenMatrix(), RootRect(), CanvasGroup::StateAt(gameObject()),
                       glm::vec4{0.0f}};
  Walk(gameObject(), root, true, out);
}

Graphic* Canvas::Raycast(const glm::vec2& screenPoint) const {
  std::vector<CanvasElement> elements;
  CollectElements(elements);
  return RaycastElements(elements, screenPoint);
}

Graphic* Canvas::RaycastElements(const std::vector<CanvasElement>& elements,
                                 const glm::vec2& screenPoint) {
  // Later elements are drawn over earlier ones, so the first match from the back is the topmost.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->graphic->RaycastTarget() || !it->group.blocksRaycasts) continue;
    if (!ClipContains(it->clip, screenPoint)) continue;
    // An element scaled to zero has no inverse matrix and covers no area to hit.
    if (glm::determinant(it->toScreen) == 0.0f) continue;
    const glm::vec3 local = glm::inverse(it->toScreen) * glm::vec3(screenPoint, 1.0f);
    if (it->rect.Contains({local.x, local.y})) return it->graphic;
  }
  return nullptr;
}

const DrawList2D& Canvas::BuildDrawList() {
  _drawList.Clear();
  CollectElements(_elements);
  const float scale = ScaleFactor();
  // Everything that may grow a glyph atlas happens before the first vertex is written, so no
  // texture coordinate goes stale within the frame.
  for (const CanvasElement& element : _elements) {
    // Uses the same opacity test as the drawing loop below; if the two differed, an element could
    // be drawn without having been prepared.
    if (element.group.alpha > 0.0f) element.graphic->PrepareDraw(scale);
  }
  if (auto* fonts = GetEngine().GetService<FontLibrary>()) fonts->FlushAtlases();
  for (const CanvasElement& element : _elements) {
    if (element.group.alpha <= 0.0f) continue;
    UiDrawContext context(_drawList, element.toScreen, element.rect, element.group.alpha, scale,
                          element.clip);
    element.graphic->Draw(context);
  }
  return _drawList;
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  CanvasSystem::Of(GetEngine()).Register(*this);
}

void Canvas::OnDisable() {
  // Looks the system up without creating it, so disabling a canvas does not bring a new system
  // into being.
  if (auto* system = GetEngine().GetService<CanvasSystem>()) system->Unregister(*this);
}

}  // namespace qr
