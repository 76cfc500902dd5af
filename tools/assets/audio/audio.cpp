// Writes the sound effects (assets/sounds/) and the music (assets/musics/),
// all synthesized here, as Ogg Vorbis. Tracks are rendered on a few threads;
// every file's bytes depend only on this code.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "asset_context.hpp"
#include "music.hpp"
#include "ogg_vorbis_writer.hpp"
#include "sound_effects.hpp"

namespace {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;  // the music is soft and round (nothing above ~8 kHz); this keeps encoding quick
// These are Vorbis VBR quality values passed through to the encoder; the music uses the lower
// setting.
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.2f;

// Each Job describes one output file. render produces the samples only when a worker picks up the
// job, so no audio is held in memory before it is needed.
struct Job {
  std::string path;
  int serial;  // fixed Ogg stream serial, so the bytes are the same every run
  std::function<PcmAudio()> render;
  float quality;
};

PcmAudio effectAudio(const std::string& name) {
  PcmAudio a;
  a.sampleRate = kEffectRate;
  a.channels.push_back(effects::render(name, kEffectRate));
  return a;
}

PcmAudio musicAudio(const music::Theme& theme, music::Arrangement arrangement) {
  synth::Stereo s = music::renderTrack(theme, arrangement, kMusicRate);
  PcmAudio a;
  a.sampleRate = s.sampleRate;
  a.channels.push_back(std::move(s.left));
  a.channels.push_back(std::move(s.right));
  return a;
}

std::vector<Job> jobs(const std::string& assetsDir) {
  std::vector<Job> list;
  const std::string musics = assetsDir + "/musics/";
  // Serials count up from a fixed base in job order. Each file's serial therefore depends only on
  // its place in the list, which follows themes() and effects::names().
  int serial = 0x5A420000;
  // The long tracks first, so the threads finish together.
  for (const music::Theme& theme : music::themes()) {
    // The menu theme gets a single light arrangement under a plain name. Every other theme
    // produces three files.
    if (theme.name == "mainMenu") {
      list.push_back({musics + "mainMenu.ogg", serial++,
                      [&theme] { return musicAudio(theme, music::Arrangement::Light); }, kMusicQuality});
      continue;
    }
    const std::pair<const char*, music::Arrangement> kinds[] = {{"-light.ogg", music::Arrangement::Light},
                                                                {"-dark.ogg", music::Arrangement::Dark},
                                                                {"-victory.ogg", music::Arrangement::Victory}};
    for (const auto& [suffix, arrangement] : kinds) {
      // The value is copied out of the structured binding because C++17 lambdas cannot capture
      // structured bindings.
      const music::Arrangement a = arrangement;
      // theme is captured by reference, which stays valid because themes() returns a
      // function-static vector that outlives the jobs.
      list.push_back({musics + theme.name + suffix, serial++, [&theme, a] { return musicAudio(theme, a); },
                      kMusicQuality});
    }
  }
  // Effects come last. name is captured by copy because the loop variable goes out of scope before
  // the job runs.
  for (const std::string& name : effects::names())
    list.push_back({assetsDir + "/sounds/" + name + ".ogg", serial++, [name] { return effectAudio(name); },
                    kEffectQuality});
  return list;
}

}  // namespace

void generateAudio(AssetContext& ctx) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<Job> work = jobs(ctx.assetsDir);
  // This is the shared work index: each next++ hands a distinct job to exactly one thread, so no
  // job runs twice and the queue needs no lock.
  std::atomic<size_t> next{0};
  std::mutex errorLock;
  std::vector<std::string> errors;
  auto worker = [&] {
    // Each post-increment claims a new index, and a thread leaves once its claimed index passes
    // the end of the list.
    for (size_t i = next++; i < work.size(); i = next++) {
      const Job& job = work[i];
      const std::string error = writeOggVorbis(job.path, job.render(), job.quality, job.serial);
      if (!error.empty()) {
        // The error list is the only shared state that is written, so it is the only thing locked.
        std::lock_guard<std::mutex> lock(errorLock);
        errors.push_back(error);
      }
    }
  };
  // This uses between 1 and 4 threads. hardware_concurrency may return 0, which clamps to 1.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  // The calling thread works too, so only threads - 1 extra threads are started. With 4 threads
  // that means 3 in the pool plus this one.
  worker();
  for (std::thread& t : pool) t.join();
  // Any failed file ends the generator with status 1, but only after every job has run, so all
  // errors are printed together.
  if (!errors.empty()) {
    for (const std::string& e : errors) std::cerr << "zarbolt-assets: " << e << "\n";
    std::exit(1);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "zarbolt-assets: " << work.size() << " sounds and tracks in " << seconds << " s\n";
}
