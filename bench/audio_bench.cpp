// The asset generator's sound: synthesizing and encoding one floor's three
// music tracks, and all 25 effects. The generator makes 22 tracks in all, on
// as many threads as there are cores.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "music.hpp"
#include "ogg_vorbis_writer.hpp"
#include "sound_effects.hpp"

namespace {

const music::Theme& floorTheme() { return music::themes().at(3); }  // one of the two longest

void BM_RenderFloorTrack(benchmark::State& state) {
  const auto arrangement = static_cast<music::Arrangement>(state.range(0));
  for (auto _ : state) {
    synth::Stereo track = music::renderTrack(floorTheme(), arrangement, 22050);
    benchmark::DoNotOptimize(track.left.data());
  }
  state.counters["audioSeconds"] = music::lengthSeconds(floorTheme());
}
BENCHMARK(BM_RenderFloorTrack)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_EncodeFloorTrack(benchmark::State& state) {
  synth::Stereo track = music::renderTrack(floorTheme(), music::Arrangement::Light, 22050);
  PcmAudio pcm;
  pcm.sampleRate = track.sampleRate;
  pcm.channels = {track.left, track.right};
  const std::string path = std::string(P_tmpdir) + "/zarbolt-audio-bench.ogg";
  for (auto _ : state) {
    const std::string error = writeOggVorbis(path, pcm, 0.2f, 1);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_EncodeFloorTrack)->Unit(benchmark::kMillisecond);

void BM_RenderAllEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : effects::names()) benchmark::DoNotOptimize(effects::render(name, 44100).data());
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
