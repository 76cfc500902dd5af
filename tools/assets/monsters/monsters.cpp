#include "asset_context.hpp"

void generateMonsterSheets(AssetContext&) {}
