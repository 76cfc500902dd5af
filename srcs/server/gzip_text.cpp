/*
 * Compresses text at the highest level into gzip format in one Z_FINISH pass, with output sized by
 * deflateBound; any result but Z_STREAM_END is thrown as an error.
 */
#include "server/gzip_text.hpp"

#include <zlib.h>

#include <stdexcept>

std::string gzipText(const std::string& text) {
  z_stream z{};
  // 15 + 16: a gzip header and trailer around the deflate stream.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: no memory");
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&z, Z_FINISH);
  // Trimmed to the bytes written before deflateEnd frees the stream.
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip: the text did not fit");
  return out;
}
