#include "asset_context.hpp"

void generateAudio(AssetContext&) {}
