/*
 * Encodes planar float PCM into an Ogg Vorbis file. writeOggVorbis checks that there are samples,
 * opens the file and hands the work to an Encoder. The Encoder sets up VBR encoding with the given
 * stream serial, writes the three header packets on their own pages, feeds the samples in
 * 4096-frame chunks, and after each chunk drains finished blocks into Ogg pages written to the
 * file. Flags record which libvorbis and libogg states were set up, so the destructor clears only
 * those, whichever step failed.
 */
#include "ogg_vorbis_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Owns the libvorbis/libogg state of one encoding.
class Encoder {
 public:
  Encoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  // States are cleared in reverse order of setup. info and comment always exist because the
  // constructor sets them up; the others exist only if encode reached them.
  ~Encoder() {
    if (streamReady_) ogg_stream_clear(&stream_);
    if (blockReady_) vorbis_block_clear(&block_);
    if (dspReady_) vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  std::string encode(std::FILE* out, const PcmAudio& audio, float quality, int serial) {
    const int channels = static_cast<int>(audio.channels.size());
    // On rejection nothing else has been set up yet, so the destructor clears only info and
    // comment.
    if (vorbis_encode_init_vbr(&info_, channels, audio.sampleRate, quality) != 0)
      return "the Vorbis encoder rejects these settings";
    vorbis_comment_add_tag(&comment_, "TITLE", "Zarbolt");
    vorbis_analysis_init(&dsp_, &info_);
    dspReady_ = true;
    vorbis_block_init(&dsp_, &block_);
    blockReady_ = true;
    // The serial is written into every page header, so a fixed value from the caller makes the
    // bytes repeatable for the same input.
    ogg_stream_init(&stream_, serial);
    streamReady_ = true;

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &commentHeader);
    ogg_stream_packetin(&stream_, &codeHeader);
    ogg_page page;
    // Flushing forces the headers onto pages of their own, ahead of any audio page.
    while (ogg_stream_flush(&stream_, &page) != 0)
      if (!writePage(out, page)) return "write error";

    // The frame count is taken from channel 0. Every other channel must hold at least this many
    // samples, because each one is read up to the same index.
    const size_t frames = audio.channels.empty() ? 0 : audio.channels[0].size();
    const size_t chunk = 4096;
    for (size_t pos = 0; pos < frames; pos += chunk) {
      // The last chunk may be shorter: 10000 frames give chunks of 4096, 4096 and 1808.
      const size_t n = std::min(chunk, frames - pos);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
      for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < n; ++i) buffer[c][i] = audio.channels[c][pos + i];
      vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
      if (!drain(out)) return "write error";
    }
    // Writing zero frames marks the end of the stream, so the final drain emits the remaining
    // packets and the end-of-stream page.
    vorbis_analysis_wrote(&dsp_, 0);  // end of stream
    if (!drain(out)) return "write error";
    return {};
  }

 private:
  static bool writePage(std::FILE* out, const ogg_page& page) {
    // A short write of either the header or the body counts as a failure.
    return std::fwrite(page.header, 1, page.header_len, out) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, out) == static_cast<size_t>(page.body_len);
  }

  bool drain(std::FILE* out) {
    // This loop takes every block the analyser has ready. Because bitrate management is in use,
    // packets come out through vorbis_bitrate_flushpacket.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        // pageout returns only full pages, so partial data waits for later chunks. The
        // end-of-stream page ends the inner loop.
        while (ogg_stream_pageout(&stream_, &page) != 0) {
          if (!writePage(out, page)) return false;
          if (ogg_page_eos(&page)) break;
        }
      }
    }
    return true;
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  bool dspReady_ = false, blockReady_ = false, streamReady_ = false;
};

}  // namespace

std::string writeOggVorbis(const std::string& path, const PcmAudio& audio, float quality, int serialNumber) {
  // An empty first channel is rejected before the file is opened, so no file is created for it.
  if (audio.channels.empty() || audio.channels[0].empty()) return "no samples for " + path;
  // FileCloser closes the FILE on every return path.
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
  if (!out) return "cannot open " + path + " for writing";
  Encoder encoder;
  std::string error = encoder.encode(out.get(), audio, quality, serialNumber);
  if (!error.empty()) return error + " in " + path;
  // The flush result is checked because buffered data can fail only at the moment it is actually
  // written out.
  if (std::fflush(out.get()) != 0) return "write error in " + path;
  return {};
}
