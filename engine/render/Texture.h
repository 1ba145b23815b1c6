#pragma once
// Texture: pixels a material samples, kept on the CPU and uploaded by the renderer.
//
// A texture is shared between materials (std::shared_ptr). The renderer uploads it on first
// use and again whenever its version changes, so textures can be built or repainted in code
// (procedural stripes, a photo) without touching GL.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/Bitmap.h"

namespace engine {

class Texture {
public:
    enum class Wrap { Repeat, Clamp };
    enum class Filter { Linear, Nearest };

    Texture(std::string name, Bitmap pixels, Wrap wrap = Wrap::Repeat, Filter filter = Filter::Linear);

    const std::string& Name() const { return name_; }
    const Bitmap& Pixels() const { return pixels_; }
    void SetPixels(Bitmap pixels);
    Wrap GetWrap() const { return wrap_; }
    Filter GetFilter() const { return filter_; }
    // Unique for the process; the renderer's upload cache is keyed on it.
    std::uint64_t Id() const { return id_; }
    std::uint32_t Version() const { return version_; }

    // A shared 1x1 opaque white texture: what an untextured material samples.
    static const std::shared_ptr<Texture>& White();

private:
    std::string name_;
    Bitmap pixels_;
    Wrap wrap_;
    Filter filter_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
