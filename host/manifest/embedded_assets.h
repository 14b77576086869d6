// The web interface's build output, compressed into the executable at build time.
#pragma once

#include "framework/assets/asset_table.h"

const fw::AssetTable& tolvek_embedded_assets();
