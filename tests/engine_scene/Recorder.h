/*
 * Writes lifecycle callbacks as strings such as "o.disable" to a vector owned by the test, so that
 * the order of calls can be compared with a literal list. The overrides share one helper that
 * builds the entry. The log is held by plain pointer and written during teardown too, so it must
 * outlive the component.
 */
#pragma once
// A component that writes every lifecycle call into a shared log, for order tests.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace enginetest {

class Recorder : public engine::Cloneable<Recorder> {
public:
    explicit Recorder(std::vector<std::string>* log, std::string label = {})
        : log_(log), label_(std::move(label)) {}
    std::string_view TypeName() const override { return "Recorder"; }
    std::string field;  // set by the creating code, read by Start
    // Off by default, so stepping a world adds no per-frame entries to an order test.
    bool recordFrames = false;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note(field.empty() ? "start" : "start:" + field); }
    void FixedUpdate() override {
        if (recordFrames) Note("fixed");
    }
    void Update() override {
        if (recordFrames) Note("update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("late");
    }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "focus" : "blur"); }

private:
    // The label, if not empty, stands in for the object's name.
    void Note(const std::string& what) {
        log_->push_back((label_.empty() ? GetObject().Name() : label_) + "." + what);
    }
    std::vector<std::string>* log_;
    std::string label_;
};

}  // namespace enginetest
