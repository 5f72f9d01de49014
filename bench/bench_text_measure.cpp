// Headless text measurement: the real font (SDL_ttf) beside the fixed approximation it
// replaced, for a popup message wrapped to its box. "Fresh" texts miss the width memo on every
// iteration, as a changing counter label would; "Repeat" is a label measured every frame.
// FontSetOpen is the one-time cost of finding and opening the fonts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/headless/HeadlessRenderer.h"
#include "engine/platform/TextLayout.h"
#include "engine/text/FontSet.h"

namespace {

using namespace bw::engine;

const char* const Message =
    "스테이지를 고르면 전투는 자동으로 진행됩니다. 열쇠는 30분마다 채워집니다.";

TextStyle WrappedStyle() {
  TextStyle style;
  style.size = 26;
  style.wrap = true;
  return style;
}

void BM_Approximate_Repeat(benchmark::State& state) {
  TextStyle style = WrappedStyle();
  for (auto _ : state) {
    TextLayout layout = LayoutText(Message, style, 400, [&](std::string_view line) {
      return HeadlessRenderer::ApproximateLineWidth(line, style.size);
    });
    benchmark::DoNotOptimize(layout.height);
  }
}

void BM_Font_Repeat(benchmark::State& state) {
  HeadlessRenderer r;
  if (!r.MeasuresWithFont()) state.SkipWithError("no font installed");
  TextStyle style = WrappedStyle();
  for (auto _ : state) benchmark::DoNotOptimize(r.MeasureText(Message, style, 400));
}

void BM_Approximate_Fresh(benchmark::State& state) {
  TextStyle style = WrappedStyle();
  long n = 0;
  for (auto _ : state) {
    std::string text = std::string(Message) + " " + std::to_string(n++);
    TextLayout layout = LayoutText(text, style, 400, [&](std::string_view line) {
      return HeadlessRenderer::ApproximateLineWidth(line, style.size);
    });
    benchmark::DoNotOptimize(layout.height);
  }
}

void BM_Font_Fresh(benchmark::State& state) {
  HeadlessRenderer r;
  if (!r.MeasuresWithFont()) state.SkipWithError("no font installed");
  TextStyle style = WrappedStyle();
  long n = 0;
  for (auto _ : state) {
    std::string text = std::string(Message) + " " + std::to_string(n++);
    benchmark::DoNotOptimize(r.MeasureText(text, style, 400));
  }
}

void BM_FontSetOpen(benchmark::State& state) {
  for (auto _ : state) {
    FontSet fonts;
    benchmark::DoNotOptimize(fonts.LineWidth("마법사", 22, FontWeight::Regular));
  }
}

BENCHMARK(BM_Approximate_Repeat);
BENCHMARK(BM_Font_Repeat);
BENCHMARK(BM_Approximate_Fresh);
BENCHMARK(BM_Font_Fresh);
BENCHMARK(BM_FontSetOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
