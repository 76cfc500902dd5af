#pragma once
// A picture for reviewing the sheets: every board monster on a cell of the
// 1F tiles at its real placement offset, with its hit box, and the fixed
// actors where the level scene puts them.

#include <string>

struct AssetContext;

namespace monsters {
void writeBoardReview(const AssetContext& ctx, const std::string& path);
}
