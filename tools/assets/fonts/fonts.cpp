#include "asset_context.hpp"

void copyFonts(AssetContext&) {}
