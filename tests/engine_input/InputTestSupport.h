#pragma once
// Helpers for the input tests: a log catcher and a recording pointer sink.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/PointerSink.h"
#include "support/LogCatcher.h"

namespace enginetest {

// Writes each forwarded call into `calls` as "down 1 400,150".
class RecordingSink : public engine::PointerSink {
public:
    explicit RecordingSink(std::vector<std::string>* calls) : calls_(calls) {}
    void PointerDown(int id, glm::vec2 pixel) const override { Note("down", id, pixel); }
    void PointerMove(int id, glm::vec2 pixel) const override { Note("move", id, pixel); }
    void PointerUp(int id, glm::vec2 pixel) const override { Note("up", id, pixel); }

private:
    void Note(const char* what, int id, glm::vec2 pixel) const {
        calls_->push_back(std::string(what) + " " + std::to_string(id) + " " +
                          std::to_string(static_cast<int>(pixel.x)) + "," +
                          std::to_string(static_cast<int>(pixel.y)));
    }
    std::vector<std::string>* calls_;
};

}  // namespace enginetest
