#pragma once
// CaptureResult and CaptureOptions: what a picture taken by the Renderer comes back as, and
// how it is asked for. Plain values, apart from the renderer, so that code handing pictures on
// (the application's screenshots) needs no drawing headers.

#include <optional>
#include <string>

#include "engine/image/Bitmap.h"

namespace engine {

class Light;
struct UIDrawList;

struct CaptureResult {
    std::optional<Bitmap> image;
    std::string error;  // why there is no image
    bool Ok() const { return image.has_value(); }
};

struct CaptureOptions {
    int width = 0;
    int height = 0;
    bool transparentBackground = true;
    const UIDrawList* ui = nullptr;  // drawn over the scene when given
    int samples = 4;                 // multisampling; 0 for none
    const Light* light = nullptr;    // lights the picture instead of the scene's sun when given
};

}  // namespace engine
