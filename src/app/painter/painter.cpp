#include "app/painter/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/data/content.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace app {

using engine::Color;

namespace {

// What shows where no camera looks.
constexpr Color kNoCameraBackground{0.95f, 0.9f, 0.85f, 1.0f};

Uint8 channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
}
SDL_Color sdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

void applyTint(SDL_Texture* t, const Color& c) {
  SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(t, channel(c.a));
}

bool usable(float v) { return v > 0 && std::isfinite(v); }

// The part of a unit box (u right, v up) that a fill amount shows, as a polygon that fans out
// from its first point. Horizontal fills grow from the left (origin 0) or right (1), vertical
// ones from the bottom (0) or top (1); radial ones turn from the bottom (0), right (1), top (2)
// or left (3), clockwise or not.
std::vector<SDL_FPoint> fillPolygon(engine::FillMethod method, int origin, bool clockwise, float fill) {
  if (fill >= 1.0f) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  switch (method) {
    case engine::FillMethod::Horizontal:
      if (origin == 1) return {{1 - fill, 0}, {1, 0}, {1, 1}, {1 - fill, 1}};
      return {{0, 0}, {fill, 0}, {fill, 1}, {0, 1}};
    case engine::FillMethod::Vertical:
      if (origin == 1) return {{0, 1 - fill}, {1, 1 - fill}, {1, 1}, {0, 1}};
      return {{0, 0}, {1, 0}, {1, fill}, {0, fill}};
    case engine::FillMethod::Radial360: break;
  }
  auto onBorder = [](float degrees) {
    float a = degrees * engine::kDegToRad;
    float dx = std::cos(a), dy = std::sin(a);
    float s = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return SDL_FPoint{0.5f + dx * s, 0.5f + dy * s};
  };
  const float starts[] = {-90, 0, 90, 180};
  const float start = starts[std::clamp(origin, 0, 3)];
  const float turn = clockwise ? -1.0f : 1.0f;
  const float sweep = fill * 360.0f;
  // The corners the sweep passes, in the order it meets them.
  const struct { float angle; SDL_FPoint p; } corners[] = {{45, {1, 1}}, {135, {0, 1}}, {225, {0, 0}}, {315, {1, 0}}};
  std::vector<std::pair<float, SDL_FPoint>> passed;
  for (const auto& c : corners) {
    float along = std::fmod((c.angle - start) * turn + 720.0f, 360.0f);
    if (along < sweep) passed.emplace_back(along, c.p);
  }
  std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SDL_FPoint> poly{{0.5f, 0.5f}, onBorder(start)};
  for (const auto& [along, p] : passed) poly.push_back(p);
  poly.push_back(onBorder(start + turn * sweep));
  return poly;
}


}  // namespace

struct Painter::View {
  engine::World* world = nullptr;
  const engine::Camera* camera = nullptr;
  engine::Vec3 cameraAt;  // where the camera is drawn from
  int outW = 0, outH = 0;
  float kx = 1, ky = 1;     // output pixels per screen pixel of the world
  float pixelsPerUnit = 0;  // screen pixels per world unit
  // Screen pixels (origin bottom-left, y up) to output pixels (origin top-left, y down).
  SDL_FPoint toOutput(float sx, float sy) const { return {sx * kx, static_cast<float>(outH) - sy * ky}; }
  const std::string& contentDir() const { return world->assets().contentDir; }
  engine::Log& log() const { return world->log(); }
};

namespace {
bool bakesOn(SDL_Renderer* renderer, Painter::Baking baking) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  const bool targets = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
  return targets && (baking == Painter::Baking::On || (baking == Painter::Baking::Auto && software));
}
}  // namespace

// Where looks are baked the CPU draws too, so the drawings are kept as pixels for it as well.
Painter::Painter(SDL_Renderer* renderer, Baking baking)
    : renderer_(renderer),
      sprites_(renderer, bakesOn(renderer, baking)),
      texts_(renderer),
      baked_(renderer),
      bake_(bakesOn(renderer, baking)) {}

void Painter::paint(engine::World& world, SDL_Surface* target, engine::DrawPose pose) {
  ++frame_;
  View v;
  v.world = &world;
  if (SDL_GetRendererOutputSize(renderer_, &v.outW, &v.outH) != 0 || v.outW <= 0 || v.outH <= 0) return;
  // A surface that is not the renderer's own size is not what it draws into.
  target_ = bake_ && target && target->w == v.outW && target->h == v.outH ? target : nullptr;
  sprites_.beginFrame(frame_);
  texts_.beginFrame(frame_);
  baked_.beginFrame(frame_, target_ != nullptr && canBlitOnto(target_));
  const int sw = world.screenWidth(), sh = world.screenHeight();
  if (sw > 0 && sh > 0) {
    v.kx = static_cast<float>(v.outW) / static_cast<float>(sw);
    v.ky = static_cast<float>(v.outH) / static_cast<float>(sh);
  }
  v.camera = engine::Camera::main(world);
  if (v.camera && v.camera->unitsPerPixel() > 0) v.pixelsPerUnit = 1.0f / v.camera->unitsPerPixel();
  if (v.camera) v.cameraAt = v.camera->drawnPosition(pose);

  const SDL_Color bg = sdlColor(v.camera ? v.camera->backgroundColor : kNoCameraBackground);
  background_ = bg;
  clearPending_ = true;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured shapes blend too

  if (v.camera && v.pixelsPerUnit > 0)
    for (const engine::DrawItem& item : engine::buildDrawList(world, pose)) {
      if (item.renderer) drawSprite(v, *item.renderer, item.position);
      else if (item.particles) drawParticles(v, *item.particles);
    }

  for (const engine::UIDrawItem& item : engine::buildUIDrawList(world)) {
    if (item.image) drawImage(v, item);
    else if (item.text) drawText(v, item);
  }
  clearIfPending();  // nothing drew
}

void Painter::clearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  if (target_ && canBlitOnto(target_) && !SDL_MUSTLOCK(target_)) {
    // Filled with ordinary stores: SDL fills large surfaces with stores that bypass the caches,
    // so every blit after it would read the picture back from memory.
    SDL_RenderFlush(renderer_);
    const Uint32 colour = 0xFF000000u | Uint32{background_.r} << 16 | Uint32{background_.g} << 8 | background_.b;
    for (int y = 0; y < target_->h; ++y)
      std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + static_cast<ptrdiff_t>(y) * target_->pitch),
                  target_->w, colour);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(renderer_);
}

void Painter::drawSprite(const View& v, const engine::SpriteRenderer& sr, engine::Vec3 position) {
  const engine::Sprite* s = sr.sprite.get();
  if (!s || !usable(s->pixelsPerUnit) || !usable(s->pixelWidth) || !usable(s->pixelHeight) || !(sr.color.a > 0)) return;
  const engine::Transform& t = sr.transform();
  const engine::Vec3 scale = t.lossyScale();
  const engine::Vec2 units = s->sizeInUnits();
  const float w = std::fabs(scale.x) * units.x * v.pixelsPerUnit * v.kx;
  const float h = std::fabs(scale.y) * units.y * v.pixelsPerUnit * v.ky;
  if (!(w >= 0.05f && h >= 0.05f) || !std::isfinite(w) || !std::isfinite(h)) return;

  // Flips mirror about the pivot, so the pivot mirrors too.
  const bool flipH = sr.flipX != (scale.x < 0), flipV = sr.flipY != (scale.y < 0);
  const float px = flipH ? 1.0f - s->pivot.x : s->pivot.x;
  const float py = flipV ? 1.0f - s->pivot.y : s->pivot.y;
  const engine::Vec3 screen = v.camera->worldToScreenPoint(position, v.cameraAt);
  const SDL_FPoint at = v.toOutput(screen.x, screen.y);

  // Off screen whatever the rotation: skip before touching any texture.
  const float reach = std::hypot(std::max(std::fabs(px), std::fabs(1.0f - px)) * w,
                                 std::max(std::fabs(py), std::fabs(1.0f - py)) * h);
  if (!(at.x + reach >= 0 && at.y + reach >= 0 && at.x - reach <= static_cast<float>(v.outW) &&
        at.y - reach <= static_cast<float>(v.outH)))
    return;

  const float density = std::max(w / s->pixelWidth, h / s->pixelHeight);
  const SpriteTexture& drawing = sprites_.get(*s, density, v.contentDir(), v.log());
  SDL_Texture* tex = drawing.texture;
  if (!tex) return;
  float degrees = std::fmod(t.rotation().degrees(), 360.0f);
  if (degrees < 0) degrees += 360.0f;
  const bool upright = !(degrees >= 0.01f && degrees <= 359.99f);

  if (bake_) {
    // Whole pixels, the same whether the look is baked yet or not, so nothing shifts when it is.
    SpriteLook look;
    look.source = &drawing;
    look.width = std::max(1, static_cast<int>(std::lround(w)));
    look.height = std::max(1, static_cast<int>(std::lround(h)));
    look.pivotX = std::round(px * static_cast<float>(look.width));
    look.pivotY = std::round((1.0f - py) * static_cast<float>(look.height));
    look.degrees = upright ? 0.0f : 360.0f - degrees;  // SDL turns clockwise
    look.flipH = flipH;
    look.flipV = flipV;
    look.tint = sdlColor(sr.color);
    const int pivotX = static_cast<int>(std::lround(at.x)), pivotY = static_cast<int>(std::lround(at.y));
    const bool cpuTarget = target_ && canBlitOnto(target_);
    const BakedLook* baked = baked_.get(look);
    if (baked && baked->runs && !cpuTarget) baked = nullptr;  // baked for a frame that had a target
    if (baked) {
      SDL_Rect dst{pivotX + baked->place.x, pivotY + baked->place.y, baked->place.w, baked->place.h};
      if (baked->runs) {
        const bool coversAll = baked->runs->opaque && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= v.outW &&
                               dst.y + dst.h >= v.outH;
        if (coversAll) clearPending_ = false;  // painted over entirely
        clearIfPending();
        SDL_RenderFlush(renderer_);  // what the renderer still holds lies underneath
        SDL_SetClipRect(target_, nullptr);
        blitRuns(*baked->runs, dst.x, dst.y, target_);
      } else {
        clearIfPending();
        SDL_RenderCopy(renderer_, baked->texture, nullptr, &dst);
      }
      return;
    }
    clearIfPending();
    if (cpuTarget && drawing.pixels) {
      // A look new in this frame (it may change every frame): drawn in one pass by the CPU.
      SDL_RenderFlush(renderer_);
      SDL_SetClipRect(target_, nullptr);
      SpritePlacement place;
      place.x = static_cast<float>(pivotX);
      place.y = static_cast<float>(pivotY);
      place.width = static_cast<float>(look.width);
      place.height = static_cast<float>(look.height);
      place.pivotX = look.pivotX;
      place.pivotY = look.pivotY;
      place.degrees = look.degrees;
      place.flipH = flipH;
      place.flipV = flipV;
      place.tint = look.tint;
      blitSprite(*drawing.pixels, place, target_);
      return;
    }
    applyTint(tex, sr.color);
    const SDL_Rect dst{pivotX - static_cast<int>(look.pivotX), pivotY - static_cast<int>(look.pivotY), look.width,
                       look.height};
    if (upright && !flipH && !flipV) {
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    } else {
      const SDL_Point centre{static_cast<int>(look.pivotX), static_cast<int>(look.pivotY)};
      SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, look.degrees, &centre,
                       static_cast<SDL_RendererFlip>((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0)));
    }
    return;
  }

  clearIfPending();
  applyTint(tex, sr.color);
  const SDL_FRect dst{at.x - px * w, at.y - (1.0f - py) * h, w, h};
  if (upright && !flipH && !flipV) {
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    return;
  }
  const SDL_FPoint pivot{px * w, (1.0f - py) * h};
  const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
  // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, upright ? 0.0 : -static_cast<double>(degrees), &pivot,
                    static_cast<SDL_RendererFlip>(flip));
}


namespace {
// A hair inside the last pixel of a row or column of the output.
float insideLastPixel(int size) { return static_cast<float>(size) - 0.01f; }

// One triangle cut to the output rectangle, its texture coordinates and colour carried along,
// then fanned into `verts` and `idx`. SDL's software renderer writes past its target for a
// triangle that reaches the right or bottom edge or beyond (a full-screen image, one wider than
// the screen): it crashed the screenshot of the map and tore wide pictures. So no vertex goes
// past a hair inside the last pixel.
void addClippedTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float w, float h,
                        std::vector<SDL_Vertex>& verts, std::vector<int>& idx) {
  std::vector<SDL_Vertex> poly{a, b, c}, next;
  auto lerp = [](const SDL_Vertex& p, const SDL_Vertex& q, float t) {
    SDL_Vertex r = p;
    r.position = {p.position.x + (q.position.x - p.position.x) * t, p.position.y + (q.position.y - p.position.y) * t};
    r.tex_coord = {p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t, p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t};
    return r;
  };
  // The four edges as "distance inside": x, w - x, y, h - y.
  for (int edge = 0; edge < 4 && poly.size() >= 3; ++edge) {
    auto inside = [edge, w, h](const SDL_Vertex& v) {
      switch (edge) {
        case 0: return v.position.x;
        case 1: return w - v.position.x;
        case 2: return v.position.y;
        default: return h - v.position.y;
      }
    };
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const SDL_Vertex& p = poly[i];
      const SDL_Vertex& q = poly[(i + 1) % poly.size()];
      const float dp = inside(p), dq = inside(q);
      if (dp >= 0) next.push_back(p);
      if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
    }
    poly.swap(next);
  }
  if (poly.size() < 3) return;
  const int base = static_cast<int>(verts.size());
  verts.insert(verts.end(), poly.begin(), poly.end());
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
}
}  // namespace

void Painter::drawParticles(const View& v, const engine::ParticleSystem& ps) {
  clearIfPending();
  const engine::Sprite* s = ps.sprite.get();
  if (s && !(usable(s->pixelWidth) && usable(s->pixelHeight))) s = nullptr;
  const float aspect = s ? s->pixelWidth / s->pixelHeight : 1.0f;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  float biggest = 0;
  for (const engine::ParticleSystem::View& p : ps.views()) {
    const float h = p.size * v.pixelsPerUnit * v.ky, w = p.size * aspect * v.pixelsPerUnit * v.kx;
    if (!(h > 0.05f && w > 0.05f) || !std::isfinite(w) || !std::isfinite(h) || !(p.color.a > 0)) continue;
    const engine::Vec3 screen = v.camera->worldToScreenPoint(p.position, v.cameraAt);
    const SDL_FPoint at = v.toOutput(screen.x, screen.y);
    if (at.x + w < 0 || at.y + h < 0 || at.x - w > static_cast<float>(v.outW) || at.y - h > static_cast<float>(v.outH))
      continue;
    biggest = std::max(biggest, h);
    const SDL_Color col = sdlColor(p.color);
    const SDL_Vertex q[4] = {{{at.x - w / 2, at.y - h / 2}, col, {0, 0}},
                             {{at.x + w / 2, at.y - h / 2}, col, {1, 0}},
                             {{at.x + w / 2, at.y + h / 2}, col, {1, 1}},
                             {{at.x - w / 2, at.y + h / 2}, col, {0, 1}}};
    const float ow = insideLastPixel(v.outW), oh = insideLastPixel(v.outH);
    addClippedTriangle(q[0], q[1], q[2], ow, oh, verts, idx);
    addClippedTriangle(q[0], q[2], q[3], ow, oh, verts, idx);
  }
  if (idx.empty()) return;
  // One texture for the whole effect, at the size of its biggest particle.
  SDL_Texture* tex = s ? sprites_.get(*s, biggest / s->pixelHeight, v.contentDir(), v.log()).texture : nullptr;
  if (tex) applyTint(tex, Color::white());  // each particle's colour travels in its vertices
  SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

namespace {
// The point of a UI element it turns about, in screen pixels.
engine::Vec2 pivotOf(const engine::UIDrawItem& item) {
  engine::Vec2 f{0.5f, 0.5f};
  if (const auto* r = item.object ? item.object->getComponent<engine::UIRect>() : nullptr) f = r->pivot;
  return {item.rect.x + f.x * item.rect.w, item.rect.y + f.y * item.rect.h};
}
bool turned(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d >= 0.01f && d <= 359.99f;
}

}  // namespace

void Painter::drawImage(const View& v, const engine::UIDrawItem& item) {
  clearIfPending();
  const engine::Image& image = *item.image;
  const engine::ScreenRect& r = item.rect;
  const float fill = std::min(image.fillAmount, 1.0f);
  if (!(item.color.a > 0) || !(fill > 0) || !usable(r.w) || !usable(r.h)) return;
  SDL_Texture* tex = nullptr;
  if (const engine::Sprite* s = image.sprite.get()) {
    if (!(usable(s->pixelWidth) && usable(s->pixelHeight))) return;
    const float density = std::max(r.w * v.kx / s->pixelWidth, r.h * v.ky / s->pixelHeight);
    tex = sprites_.get(*s, density, v.contentDir(), v.log()).texture;
    if (!tex) return;
  }
  const SDL_Color col = sdlColor(item.color);
  const bool rotate = turned(item.rotation);
  // An upright rectangle, whole or filled from one side, is a copy: SDL's software renderer
  // draws large triangles wrongly (a tear across a wide picture, a crash for a full-screen one).
  if (!rotate && image.fillMethod != engine::FillMethod::Radial360) {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // the part shown, y up
    if (fill < 1) {
      const bool fromStart = image.fillOrigin == 0;  // left, or bottom
      float& lo = image.fillMethod == engine::FillMethod::Horizontal ? u0 : v0;
      float& hi = image.fillMethod == engine::FillMethod::Horizontal ? u1 : v1;
      if (fromStart) hi = fill;
      else lo = 1 - fill;
    }
    const SDL_FPoint topLeft = v.toOutput(r.x + u0 * r.w, r.y + v1 * r.h);
    const SDL_FPoint bottomRight = v.toOutput(r.x + u1 * r.w, r.y + v0 * r.h);
    const SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    if (!tex) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    const int x0 = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
    const int x1 = static_cast<int>(std::lround(u1 * static_cast<float>(tw)));
    const int y0 = static_cast<int>(std::lround((1 - v1) * static_cast<float>(th)));
    const int y1 = static_cast<int>(std::lround((1 - v0) * static_cast<float>(th)));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    applyTint(tex, item.color);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    return;
  }
  if (tex) applyTint(tex, Color::white());  // the tint travels in the vertex colour
  const std::vector<SDL_FPoint> poly = fillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, fill);
  if (poly.size() < 3) return;
  const engine::Vec2 pivot = pivotOf(item);
  const float a = item.rotation * engine::kDegToRad, c = std::cos(a), sn = std::sin(a);
  std::vector<SDL_Vertex> corners;
  corners.reserve(poly.size());
  for (const SDL_FPoint& p : poly) {
    float sx = r.x + p.x * r.w, sy = r.y + p.y * r.h;  // screen pixels, y up
    if (rotate) {
      const float dx = sx - pivot.x, dy = sy - pivot.y;
      sx = pivot.x + dx * c - dy * sn;
      sy = pivot.y + dx * sn + dy * c;
    }
    corners.push_back({v.toOutput(sx, sy), col, {p.x, 1.0f - p.y}});
  }
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  const float ow = insideLastPixel(v.outW), oh = insideLastPixel(v.outH);
  for (size_t i = 1; i + 1 < corners.size(); ++i) addClippedTriangle(corners[0], corners[i], corners[i + 1], ow, oh, verts, idx);
  if (idx.empty()) return;
  SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void Painter::drawText(const View& v, const engine::UIDrawItem& item) {
  clearIfPending();
  const engine::Text& text = *item.text;
  if (text.text.empty() || !(item.color.a > 0)) return;
  const float size = static_cast<float>(text.fontSize) * item.scale * v.ky;
  if (!(size >= 1.0f) || !std::isfinite(size)) return;
  const std::string font =
      text.font && !text.font->file.empty() ? engine::joinPath(v.contentDir(), text.font->file) : defaultFontPath(v.contentDir());

  // Anchors come in rows of three: upper, middle, lower; each left, centre, right.
  const int anchor = std::clamp(static_cast<int>(text.alignment), 0, 8);
  const int column = anchor % 3, row = anchor / 3;
  const int align = column == 0 ? TTF_WRAPPED_ALIGN_LEFT : column == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT;
  const float w = item.rect.w * v.kx, h = item.rect.h * v.ky;
  const int wrap = usable(w) ? static_cast<int>(w) : 0;
  int tw = 0, th = 0;
  SDL_Texture* tex = texts_.get(font, static_cast<int>(std::lround(size)), wrap, align, text.text, v.log(), &tw, &th);
  if (!tex) return;
  applyTint(tex, item.color);
  const SDL_FPoint topLeft = v.toOutput(item.rect.x, item.rect.y + item.rect.h);
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  const SDL_FRect dst{topLeft.x + (w - fw) * static_cast<float>(column) / 2,
                      topLeft.y + (h - fh) * static_cast<float>(row) / 2, fw, fh};
  if (!turned(item.rotation)) {
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    return;
  }
  const engine::Vec2 pivot = pivotOf(item);
  const SDL_FPoint p = v.toOutput(pivot.x, pivot.y);
  const SDL_FPoint centre{p.x - dst.x, p.y - dst.y};
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -static_cast<double>(item.rotation), &centre, SDL_FLIP_NONE);
}

// ---- screenshots

namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class ScreenSizeScope {
 public:
  ScreenSizeScope(engine::World& w, int width, int height) : world_(w), w_(w.screenWidth()), h_(w.screenHeight()) {
    world_.setScreenSize(width, height);
  }
  ~ScreenSizeScope() { world_.setScreenSize(w_, h_); }

 private:
  engine::World& world_;
  int w_, h_;
};
}  // namespace

bool saveScreenshot(engine::World& world, const std::string& pngPath, int width, int height, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  constexpr int kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return fail("screenshot size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1x1 to " +
                std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide));
  if (pngPath.empty()) return fail("screenshot needs a file name");

  std::unique_ptr<SDL_Surface, SurfaceDeleter> target(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) return fail(std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                           " picture: " + SDL_GetError());
  {
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) return fail(std::string("cannot start the software renderer: ") + SDL_GetError());
    ScreenSizeScope size(world, width, height);
    Painter painter(renderer.get());
    painter.paint(world, target.get());
    SDL_RenderFlush(renderer.get());
  }  // the painter's textures go before their renderer

  std::unique_ptr<SDL_Surface, SurfaceDeleter> rgb(SDL_ConvertSurfaceFormat(target.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return fail(std::string("cannot convert the picture: ") + SDL_GetError());
  // Written beside the target and moved into place, so a reader never sees half a file.
  const std::string partial = pngPath + ".part";
  if (IMG_SavePNG(rgb.get(), partial.c_str()) != 0) {
    std::remove(partial.c_str());
    return fail("cannot write " + pngPath + ": " + IMG_GetError());
  }
  if (std::rename(partial.c_str(), pngPath.c_str()) != 0) {
    std::remove(partial.c_str());
    return fail("cannot write " + pngPath + ": cannot replace the file");
  }
  return true;
}

}  // namespace app
