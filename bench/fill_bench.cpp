// W1 .. W5: the raster fill reached through the polygon's data block, cairo filling the same
// polygons into the same buffer (no antialiasing, even-odd rule), and the floor: the spans the
// fill paints stored again, by wmemset and by streaming stores. Then the scaling of the fill:
// stars of 10 to a million corners in images of 256² to 8192² pixels.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

#include "bench.h"
#include "lines/polygon_data.h"

namespace bench {
namespace {

constexpr uint32_t kInk = 0xff3366ccu; // opaque; cairo's premultiplied ARGB32 of the same colour

struct Span {
  int row, x, count;
};

// One workload's polygons as the host holds them, its buffer, and the spans the fill paints.
struct FillCase {
  const FillWorkload* work;
  std::vector<const lines::PolygonFData*> blocks;
  int stride; // bytes
  uint32_t* buffer;
  std::vector<Span> spans;
  int64_t painted = 0;

  explicit FillCase(const FillWorkload& w) : work(&w), stride(w.width * 4) {
    size_t bytes = static_cast<size_t>(stride) * w.height;
    buffer = static_cast<uint32_t*>(std::aligned_alloc(64, bytes));
    std::memset(buffer, 0, bytes);
    for (const Corners& c : w.polygons)
      blocks.push_back(&theHost().data<lines::PolygonFData>(host::Value::retain(makePolygon(c))));
    // The spans of each polygon on its own, in the order the fill paints them.
    std::vector<uint32_t> scratch(static_cast<size_t>(w.width) * w.height);
    for (const lines::PolygonFData* b : blocks) {
      size_t first = spans.size();
      b->fillToBuffer(b, reinterpret_cast<uint8_t*>(scratch.data()), w.width, w.height, stride,
                      kInk);
      for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width;) {
          if (scratch[static_cast<size_t>(y) * w.width + x] != kInk) {
            ++x;
            continue;
          }
          int from = x;
          while (x < w.width && scratch[static_cast<size_t>(y) * w.width + x] == kInk) ++x;
          spans.push_back({y, from, x - from});
          painted += x - from;
        }
      for (size_t k = first; k < spans.size(); ++k) // blank again for the next polygon
        std::fill_n(&scratch[static_cast<size_t>(spans[k].row) * w.width + spans[k].x],
                    spans[k].count, 0u);
    }
  }
};

void tessaline(benchmark::State& state, FillCase* f) {
  auto* bytes = reinterpret_cast<uint8_t*>(f->buffer);
  for (auto _ : state) {
    for (const lines::PolygonFData* b : f->blocks)
      b->fillToBuffer(b, bytes, f->work->width, f->work->height, f->stride, kInk);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(f->painted);
}

void cairo(benchmark::State& state, FillCase* f) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(f->buffer), CAIRO_FORMAT_ARGB32, f->work->width,
      f->work->height, f->stride);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 0x33 / 255.0, 0x66 / 255.0, 0xcc / 255.0);
  for (auto _ : state) {
    for (const Corners& c : f->work->polygons) {
      cairo_move_to(cr, c[0].x, c[0].y);
      for (size_t k = 1; k < c.size(); ++k) cairo_line_to(cr, c[k].x, c[k].y);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The memory limit: the same spans stored again, with the C library's wide stores.
void memsetSpans(benchmark::State& state, FillCase* f) {
  auto* bytes = reinterpret_cast<uint8_t*>(f->buffer);
  for (auto _ : state) {
    for (const Span& s : f->spans)
      std::wmemset(reinterpret_cast<wchar_t*>(bytes + static_cast<ptrdiff_t>(s.row) * f->stride) +
                       s.x,
                   static_cast<wchar_t>(kInk), static_cast<size_t>(s.count));
    benchmark::ClobberMemory();
  }
}

// The same spans stored with SSE2 streaming stores: the whole 64-byte lines of a span streamed
// (a partly streamed line costs more than a plain store of it), the rest stored plainly; one
// fence per pass.
void streamSpans(benchmark::State& state, FillCase* f) {
  auto* bytes = reinterpret_cast<uint8_t*>(f->buffer);
  const __m128i quad = _mm_set1_epi32(static_cast<int>(kInk));
  for (auto _ : state) {
    for (const Span& s : f->spans) {
      uint32_t* p =
          reinterpret_cast<uint32_t*>(bytes + static_cast<ptrdiff_t>(s.row) * f->stride) + s.x;
      const int n = s.count;
      int head = static_cast<int>((64 - reinterpret_cast<uintptr_t>(p) % 64) % 64 / 4);
      if (head > n) head = n;
      const int end = head + (n - head) / 16 * 16;
      std::fill(p, p + head, kInk);
      for (int i = head; i < end; i += 16)
        for (int q = 0; q < 16; q += 4)
          _mm_stream_si128(reinterpret_cast<__m128i*>(p + i + q), quad);
      std::fill(p + end, p + n, kInk);
    }
    _mm_sfence();
    benchmark::ClobberMemory();
  }
}

// One polygon of the scaling table in an image of side x side pixels, with what its fill does:
// the pixels it paints and the crossings it computes (one per edge and row the edge spans).
struct ScaleCase {
  int side;
  std::vector<uint32_t> image;
  const lines::PolygonFData* block;
  int64_t pixels = 0, crossings = 0;
  ScaleCase(int corners, int side_) : side(side_), image(static_cast<size_t>(side_) * side_) {
    // Spikes reach at most 64 pixels in, so that crossings grow with corners and not faster.
    double outer = 0.45 * side, inner = outer - std::min(0.1 * side, 64.0);
    Corners c = star(corners / 2, side / 2.0, side / 2.0, outer, inner);
    block = &theHost().data<lines::PolygonFData>(host::Value::retain(makePolygon(c)));
    block->fillToBuffer(block, reinterpret_cast<uint8_t*>(image.data()), side, side, 4 * side,
                        kInk);
    pixels = std::count(image.begin(), image.end(), kInk);
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      double lo = std::min(c[i].y, c[j].y), hi = std::max(c[i].y, c[j].y);
      if (lo == hi) continue;
      // Rows r with lo < r <= hi inside the image.
      int64_t from = std::max<int64_t>(static_cast<int64_t>(std::floor(lo)) + 1, 0);
      int64_t to = std::min<int64_t>(static_cast<int64_t>(std::floor(hi)), side - 1);
      crossings += std::max<int64_t>(to - from + 1, 0);
    }
  }
};

} // namespace

std::vector<int> scalingCorners() {
  return {10, 100, 1000, 10000, 100000, 1000000};
}
std::vector<int> scalingSides() {
  return {256, 1024, 4096, 8192};
}

void registerFillBenchmarks() {
  static std::vector<std::unique_ptr<FillCase>> cases;
  for (const FillWorkload& w : fillWorkloads()) {
    FillCase* f = cases.emplace_back(std::make_unique<FillCase>(w)).get();
    benchmark::RegisterBenchmark(("fill/" + w.name + "/Tessaline").c_str(), tessaline, f);
    benchmark::RegisterBenchmark(("fill/" + w.name + "/cairo").c_str(), cairo, f);
    benchmark::RegisterBenchmark(("fill/" + w.name + "/memset").c_str(), memsetSpans, f);
    benchmark::RegisterBenchmark(("fill/" + w.name + "/stream").c_str(), streamSpans, f);
  }
  static std::vector<std::unique_ptr<ScaleCase>> scaled;
  for (int side : scalingSides())
    for (int corners : scalingCorners()) {
      std::string name = "scale/" + std::to_string(corners) + "/" + std::to_string(side);
      if (!selected(name)) continue; // the set-up of the largest takes a while
      ScaleCase* c = scaled.emplace_back(std::make_unique<ScaleCase>(corners, side)).get();
      setWork(name, static_cast<double>(c->pixels), static_cast<double>(c->crossings));
      benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& state) {
        auto* bytes = reinterpret_cast<uint8_t*>(c->image.data());
        for (auto _ : state) {
          c->block->fillToBuffer(c->block, bytes, c->side, c->side, 4 * c->side, kInk);
          benchmark::ClobberMemory();
        }
      })->Repetitions(repetitionsFor(name));
    }
}

} // namespace bench
