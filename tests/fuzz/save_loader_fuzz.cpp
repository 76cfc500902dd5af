// Fuzz target over the save loader: any bytes either fail to parse (the game
// then falls back to the backup or the defaults) or parse into a file that the
// repair makes playable and that survives a save and reload unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <google/protobuf/util/message_differencer.h>

#include "persistence/save_codec.hpp"
#include "persistence/save_repair.hpp"
#include "support/save_invariants.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveFile file;
  if (!parseSaveFile(std::string(reinterpret_cast<const char*>(data), size), file)) return 0;
  repairSaveFile(file, {{1920, 1080}});
  std::vector<std::string> problems = saveFileProblems(file);
  if (!problems.empty()) {
    std::fprintf(stderr, "repaired save still broken: %s\n", problems.front().c_str());
    std::abort();
  }
  std::string bytes;
  SaveFile reread;
  if (!serializeSaveFile(file, bytes) || !parseSaveFile(bytes, reread) ||
      !google::protobuf::util::MessageDifferencer::Equals(file, reread) ||
      !repairSaveFile(reread, {{1920, 1080}}).empty()) {
    std::fprintf(stderr, "a repaired save does not survive a save and reload\n");
    std::abort();
  }
  return 0;
}
