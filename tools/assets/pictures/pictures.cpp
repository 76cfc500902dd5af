/*
 * Both entry points take their arguments and return without drawing or writing anything.
 */
#include "asset_context.hpp"

void generatePictures(AssetContext&) {}
void writeContactSheet(const AssetContext&, const std::string&) {}
