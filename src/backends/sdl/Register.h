#pragma once

namespace peekaro {

// Registers the font and image rasterizer (emoji, text, PNG files), after the libraries it builds
// on. A second call does nothing.
void RegisterBackendsSdl();

}  // namespace peekaro
