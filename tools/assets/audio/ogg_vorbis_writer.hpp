#pragma once
// Encodes float samples (-1..1) into an Ogg Vorbis file. The stream serial
// number is given by the caller so that the same samples give the same bytes.

#include <string>
#include <vector>

struct PcmAudio {
  int sampleRate = 44100;
  std::vector<std::vector<float>> channels;  // one vector per channel, all the same length
};

// Returns an error message, or an empty string on success.
std::string writeOggVorbis(const std::string& path, const PcmAudio& audio, float quality, int serialNumber);
