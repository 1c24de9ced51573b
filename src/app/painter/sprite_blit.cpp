/*
 * Draws premultiplied 32-bit pixels straight into a surface's memory, along two paths. For a look
 * drawn repeatedly, pixelRuns sorts its pixels once into solid and soft runs, and blitRuns then
 * copies or blends those runs at a whole-pixel position. For a look that is scaled, turned or
 * tinted, blitSprite walks the target pixels, maps each one back into the drawing and blends a
 * bilinear sample. Both paths need colour channels no larger than alpha, which premultipliedPixels
 * provides, because the blending adds channels without clamping. Both give up without drawing when
 * canBlitOnto refuses the target.
 */
#include "app/painter/sprite_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

namespace {

constexpr Uint32 kLowLanes = 0x00FF00FF;  // two channels, each with 8 spare bits above it

// a + (b - a) * f / 256 on all four channels, f in 0..256.
inline Uint32 mix(Uint32 a, Uint32 b, Uint32 f) {
  // The weights add up to 256, so a lane reaches at most 255 * 256 = 65280 and cannot spill into
  // its neighbour. With f = 0 the result is exactly a.
  const Uint32 g = 256 - f;
  const Uint32 rb = (((a & kLowLanes) * g + (b & kLowLanes) * f) >> 8) & kLowLanes;
  const Uint32 ag = ((((a >> 8) & kLowLanes) * g + ((b >> 8) & kLowLanes) * f) >> 8) & kLowLanes;
  return rb | (ag << 8);
}

// A premultiplied pixel over a destination pixel.
inline Uint32 over(Uint32 s, Uint32 d) {
  // Counting from 256 makes both ends exact: alpha 0 keeps 256/256 of the destination, and alpha
  // 255 keeps 1/256, which truncates to 0 for every channel value.
  const Uint32 keep = 256 - (s >> 24);
  const Uint32 rb = (((d & kLowLanes) * keep) >> 8) & kLowLanes;
  const Uint32 ag = ((((d >> 8) & kLowLanes) * keep) >> 8) & kLowLanes;
  // The plain addition cannot carry between channels: a premultiplied channel is at most alpha,
  // and the kept part is at most 255 - alpha. At alpha 128 a destination channel of 200
  // contributes 100.
  return s + (rb | (ag << 8));
}

// Premultiplied pixels over destination pixels, n of them.
void blendRun(const Uint32* src, Uint32* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Same arithmetic as over(), four pixels at a time. Products stay within 65280, so the low 16
  // bits that mullo returns are the whole product, and the shift must be the logical one.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i alpha = _mm_srli_epi32(s, 24);
    // Alpha is copied into both halves of each pixel, so that unpacking keep with itself below
    // yields one factor for each of the four channels.
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i keep = _mm_sub_epi16(full, alpha);  // per pixel, in both of its 16-bit halves
    const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep, keep)), 8);
    const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep, keep)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(s, _mm_packus_epi16(low, high)));
  }
#endif
  // Finishes the last pixels that do not fill a group of four, or the whole run when SSE2 is
  // absent.
  for (; i < n; ++i) dst[i] = over(src[i], dst[i]);
}

}  // namespace

// Scans each row once, dropping clear pixels and starting a new run wherever solidity changes.
// Alphas 0, 255, 255, 128, 0 give a solid run at x 1 of length 2 and a soft run at x 3 of length
// 1.
PixelRuns pixelRuns(const PixelImage& image) {
  PixelRuns look;
  const int w = image.width, h = image.height;
  look.width = w;
  look.height = h;
  look.rowStart.reserve(static_cast<size_t>(h) + 1);
  for (int y = 0; y < h; ++y) {
    // Pushed for rows without visible pixels too; such a row gets the same index as the next one
    // and so an empty range.
    look.rowStart.push_back(look.runs.size());
    const Uint32* row = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w;) {
      const Uint32 a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool solid = a == 255;
      int end = x + 1;
      while (end < w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == solid) ++end;
      // The pixel count is taken before the run's own pixels are appended, which makes it the
      // index of the first of them.
      look.runs.push_back({x, end - x, solid, look.pixels.size()});
      look.pixels.insert(look.pixels.end(), row + x, row + end);
      x = end;
    }
  }
  // One entry past the last row, so that blitRuns can read rowStart[r + 1] for every row.
  look.rowStart.push_back(look.runs.size());
  // A full pixel count proves that no clear pixel was skipped; the runs must then all be solid as
  // well.
  look.opaque = w > 0 && h > 0 && look.pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h) &&
                std::all_of(look.runs.begin(), look.runs.end(), [](const PixelRuns::Run& r) { return r.solid; });
  look.pixels.shrink_to_fit();
  look.runs.shrink_to_fit();
  return look;
}

void blitRuns(const PixelRuns& look, int x, int y, SDL_Surface* target) {
  const int w = look.width, h = look.height;
  if (w <= 0 || h <= 0 || !canBlitOnto(target)) return;
  const SDL_Rect& clip = target->clip_rect;
  // Rows are counted within the look. With y = -5, a clip from 0 to 100 and a height of 20, rows 5
  // to 19 are drawn.
  const int top = std::max(0, clip.y - y), bottom = std::min(h, clip.y + clip.h - y);
  const int left = clip.x - x, right = clip.x + clip.w - x;  // in the look's columns
  if (top >= bottom || left >= w || right <= 0) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  // The picture is read where each look lands, row after row a pitch apart: no pattern the
  // CPU guesses by itself, so the rows a little further down are asked for ahead of time.
  constexpr int kAhead = 3;
  const int from = std::max(0, left), to = std::min(w, right);
  auto rowOf = [&](int r) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(y + r) * target->pitch);
  };
  for (int r = top; r < bottom; ++r) {
    if (r + kAhead < bottom) {
      const Uint8* ahead = reinterpret_cast<const Uint8*>(rowOf(r + kAhead) + (x + from));
      // One request per 64 bytes of the visible stretch; the second argument announces a write.
      for (int b = 0; b < (to - from) * 4; b += 64) __builtin_prefetch(ahead + b, 1);
    }
    Uint32* row = rowOf(r);
    for (size_t i = look.rowStart[static_cast<size_t>(r)]; i < look.rowStart[static_cast<size_t>(r) + 1]; ++i) {
      const PixelRuns::Run& run = look.runs[i];
      const int from = std::max(run.x, left), to = std::min(run.x + run.length, right);
      if (from >= to) continue;
      // Columns clipped off on the left are skipped in the source too: a run at x 10 with left at
      // 13 starts three pixels in.
      const Uint32* src = look.pixels.data() + run.first + static_cast<size_t>(from - run.x);
      Uint32* out = row + (x + from);
      if (run.solid) std::memcpy(out, src, static_cast<size_t>(to - from) * sizeof(Uint32));
      else blendRun(src, out, to - from);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

// Works on a converted ARGB8888 copy, so the channel shifts are fixed whatever the input format.
// Any failure returns an image of size 0, which blitSprite and pixelRuns take as nothing to draw.
PixelImage premultipliedPixels(SDL_Surface* surface) {
  PixelImage img;
  if (!surface) return img;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return img;
  if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) {
    SDL_FreeSurface(argb);
    return img;
  }
  img.width = argb->w;
  img.height = argb->h;
  img.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y) {
    // Source rows are a pitch apart, which may be more than the width; the output rows are packed
    // tightly.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
    Uint32* out = img.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w);
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 p = row[x], a = p >> 24;
      // Red and blue are multiplied together and green alone; adding 128 per channel rounds the
      // division by 256. A channel of 200 at alpha 128 becomes 100. No result exceeds alpha, as
      // over() requires.
      const Uint32 rb = ((p & kLowLanes) * a + 0x00800080) >> 8, g = ((p & 0x0000FF00) * a + 0x00008000) >> 8;
      out[x] = (a << 24) | (rb & kLowLanes) | (g & 0x0000FF00);
    }
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return img;
}

// Both accepted formats hold red, green and blue at the same bit positions, so one pixel layout
// serves both; they differ only in whether the top byte means alpha.
bool canBlitOnto(const SDL_Surface* target) {
  return target && target->pixels && target->format &&
         (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888);
}

void blitSprite(const PixelImage& image, const SpritePlacement& at, SDL_Surface* target) {
  const int iw = image.width, ih = image.height;
  // Written as a negated comparison so that NaN sizes are refused along with zero and negative
  // ones, before the divisions by width and height.
  if (iw <= 0 || ih <= 0 || !(at.width > 0) || !(at.height > 0) || !canBlitOnto(target)) return;
  const float a = at.degrees * 3.14159265358979f / 180.0f, c = std::cos(a), s = std::sin(a);
  // The turned box on the target, clipped.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (auto [bx, by] : {std::pair{0.0f, 0.0f}, {at.width, 0.0f}, {at.width, at.height}, {0.0f, at.height}}) {
    const float u = bx - at.pivotX, v = by - at.pivotY;
    // At 90 degrees a corner 10 to the right of the pivot lands 10 below it, which is clockwise on
    // a y-down screen.
    const float X = at.x + u * c - v * s, Y = at.y + u * s + v * c;
    minX = std::min(minX, X), maxX = std::max(maxX, X), minY = std::min(minY, Y), maxY = std::max(maxY, Y);
  }
  const SDL_Rect& clip = target->clip_rect;
  const int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;

  // Target pixel centre -> texel coordinates: turned back, into the box, flipped, scaled.
  const float kx = static_cast<float>(iw) / at.width, ky = static_cast<float>(ih) / at.height;
  const float sx = at.flipH ? -kx : kx, sy = at.flipV ? -ky : ky;
  // A flip runs the scale backwards from the far edge: with 20 texels across a box 10 wide, box
  // position 2 maps to 20 - 4 = 16.
  const float ox = at.flipH ? static_cast<float>(iw) : 0.0f, oy = at.flipV ? static_cast<float>(ih) : 0.0f;
  // Texel steps along a target row.
  const float dux = c * sx, dvx = -s * sy;
  auto texelAt = [&](float X, float Y, float& u, float& v) {
    const float dx = X - at.x, dy = Y - at.y;
    // The half texel taken off puts texel centres on whole numbers. Unscaled and unturned on whole
    // pixels, the first pixel centre 0.5 gives u = 0, so texels are not blurred.
    u = ox + (dx * c + dy * s + at.pivotX) * sx - 0.5f;
    v = oy + (-dx * s + dy * c + at.pivotY) * sy - 0.5f;
  };

  const bool tinted = at.tint.r != 255 || at.tint.g != 255 || at.tint.b != 255 || at.tint.a != 255;
  const Uint32 ma = at.tint.a + 1u;
  // Colour is scaled by the tint's alpha as well, since the pixels are premultiplied. The added 1
  // makes 255 a factor of exactly 256/256; red 127 with alpha 127 gives 64/256, a quarter.
  const Uint32 mr = ((at.tint.r + 1u) * ma) >> 8, mg = ((at.tint.g + 1u) * ma) >> 8, mb = ((at.tint.b + 1u) * ma) >> 8;
  const Uint32* px = image.pixels.data();
  // Texels outside the drawing count as clear, which makes its border fade out smoothly.
  auto texel = [&](int x, int y) -> Uint32 {
    return x < 0 || y < 0 || x >= iw || y >= ih ? 0u : px[static_cast<size_t>(y) * static_cast<size_t>(iw) + static_cast<size_t>(x)];
  };
  constexpr float kOne = 65536.0f;
  // 16.16 fixed point, in 64 bits: a drawing squeezed into a pixel or two steps far per pixel.
  const long long stepU = std::llround(dux * kOne), stepV = std::llround(dvx * kOne);

  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  for (int Y = y0; Y < y1; ++Y) {
    float u = 0, v = 0;
    texelAt(static_cast<float>(x0) + 0.5f, static_cast<float>(Y) + 0.5f, u, v);
    // Only the stretch of the row whose samples touch the drawing: -1 < u < iw, -1 < v < ih.
    float from = static_cast<float>(x0), to = static_cast<float>(x1);
    // Narrows from and to to the pixels where start + step * n lies between -1 and limit. Start
    // -5, step 0.5 and limit 20 give n from 8 to 50. The ends are rounded outwards, and the exact
    // test in the pixel loop drops the surplus.
    auto within = [&](float start, float step, float limit) {
      // The coordinate hardly changes along this row, so the row is kept or emptied as a whole,
      // without dividing by a near-zero step.
      if (std::fabs(step) < 1e-7f) {
        if (!(start > -1.0f && start < limit)) to = from;
        return;
      }
      float e0 = (-1.0f - start) / step, e1 = (limit - start) / step;
      if (e0 > e1) std::swap(e0, e1);
      from = std::max(from, static_cast<float>(x0) + std::floor(e0));
      to = std::min(to, static_cast<float>(x0) + std::ceil(e1) + 1.0f);
    };
    within(u, dux, static_cast<float>(iw));
    within(v, dvx, static_cast<float>(ih));
    const int first = std::max(x0, static_cast<int>(from)), last = std::min(x1, static_cast<int>(to));
    if (first >= last) continue;
    long long U = std::llround((u + dux * static_cast<float>(first - x0)) * kOne);
    long long V = std::llround((v + dvx * static_cast<float>(first - x0)) * kOne);
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(Y) * target->pitch);
    for (int X = first; X < last; ++X, U += stepU, V += stepV) {
      if (U < -65536 || V < -65536 || U >= (static_cast<long long>(iw) << 16) || V >= (static_cast<long long>(ih) << 16))
        continue;
      const int tx = static_cast<int>(U >> 16), ty = static_cast<int>(V >> 16);  // floor, also below zero
      const Uint32 fx = static_cast<Uint32>((U >> 8) & 0xFF), fy = static_cast<Uint32>((V >> 8) & 0xFF);
      Uint32 p00, p10, p01, p11;
      // With all four neighbours inside the drawing they are read directly; only samples at the
      // border pay for the bounds checks in texel.
      if (tx >= 0 && ty >= 0 && tx + 1 < iw && ty + 1 < ih) {
        const Uint32* t = px + static_cast<size_t>(ty) * static_cast<size_t>(iw) + static_cast<size_t>(tx);
        p00 = t[0], p10 = t[1], p01 = t[iw], p11 = t[iw + 1];
      } else {
        p00 = texel(tx, ty), p10 = texel(tx + 1, ty), p01 = texel(tx, ty + 1), p11 = texel(tx + 1, ty + 1);
      }
      if ((p00 | p10 | p01 | p11) == 0) continue;
      Uint32 p = mix(mix(p00, p10, fx), mix(p01, p11, fx), fy);
      if (tinted) {
        p = ((((p >> 24) & 0xFF) * ma >> 8) << 24) | ((((p >> 16) & 0xFF) * mr >> 8) << 16) |
            ((((p >> 8) & 0xFF) * mg >> 8) << 8) | ((p & 0xFF) * mb >> 8);
      }
      if ((p >> 24) == 0) continue;
      row[X] = (p >> 24) == 255 ? p : over(p, row[X]);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace app
