/*
 * Turns save data to and from bytes under the size cap kMaxSaveFileBytes. parseSaveFile refuses
 * empty or oversized input before parsing, and it mutes the protobuf log handler only for the
 * length of the parse. serializeSaveFile writes deterministically and refuses output that is empty
 * or over the cap, so what it returns passes the same size checks that parseSaveFile applies.
 */
#include "persistence/save_codec.hpp"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/logging.h>

namespace {
void discardLog(google::protobuf::LogLevel, const char*, int, const std::string&) {}

// Silences the library's complaints (invalid UTF-8 and the like) while parsing.
class QuietProtobufLog {
 public:
  QuietProtobufLog() : previous_(google::protobuf::SetLogHandler(&discardLog)) {}
  ~QuietProtobufLog() { google::protobuf::SetLogHandler(previous_); }
  QuietProtobufLog(const QuietProtobufLog&) = delete;
  QuietProtobufLog& operator=(const QuietProtobufLog&) = delete;

 private:
  google::protobuf::LogHandler* previous_;
};
}  // namespace

bool parseSaveFile(const std::string& bytes, SaveFile& saveFile) {
  if (bytes.empty() || bytes.size() > kMaxSaveFileBytes) return false;
  QuietProtobufLog quiet;
  return saveFile.ParseFromString(bytes);
}

bool serializeSaveFile(const SaveFile& saveFile, std::string& bytes) {
  bytes.clear();
  if (saveFile.ByteSizeLong() > kMaxSaveFileBytes) return false;
  google::protobuf::io::StringOutputStream stream(&bytes);
  google::protobuf::io::CodedOutputStream coded(&stream);
  coded.SetSerializationDeterministic(true);
  bool ok = saveFile.SerializeToCodedStream(&coded);
  // Trim hands the coded stream's buffered bytes to the string, so the size checked below is the
  // real output.
  coded.Trim();
  return ok && !coded.HadError() && !bytes.empty() && bytes.size() <= kMaxSaveFileBytes;
}
