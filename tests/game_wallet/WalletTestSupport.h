#pragma once
// WalletFixture: a real World stepped at 60 frames a second with a 1280x720 screen canvas, a
// fresh GeneralData on an in-memory store, a row of flying icons under one parent, and the
// log lines written meanwhile. Counters and views are made on demand.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/GeneralData.h"
#include "UI/ExperiencePointsView.h"
#include "UI/RefreshTextValue.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "support/LogCatcher.h"

class WalletFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GeneralData::SetPreferences(&prefs);
        GeneralData::RefreshGeneralData();
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetSize({1280.0f, 720.0f});
    }
    void TearDown() override {
        GeneralData::SetPreferences(nullptr);
        GeneralData::ResetForTests();
    }

    static GeneralData& Data() { return GeneralData::Instance(); }

    // An element anchored at the canvas's top-left with its centre at `centre`.
    engine::UIRect* Box(const std::string& name, engine::SceneObject* parent, glm::vec2 centre,
                        glm::vec2 size) {
        engine::SceneObject* object = world.CreateObject(name, parent != nullptr ? parent : canvasObject);
        auto* rect = object->AddComponent<engine::UIRect>();
        rect->Place({0.0f, 0.0f}, centre, size);
        return rect;
    }
    // A counter with its text as a child, centred at `centre`.
    template <class Counter = RefreshTextValue>
    Counter* MakeCounter(const std::string& name, glm::vec2 centre) {
        engine::UIRect* box = Box(name, nullptr, centre, {200.0f, 40.0f});
        engine::SceneObject* text = world.CreateObject(name + "Text", &box->GetObject());
        text->AddComponent<engine::UIText>();
        return box->GetObject().AddComponent<Counter>();
    }
    // `count` icons under one parent centred at `centre`.
    std::vector<engine::Image*> MakeIcons(const std::string& name, int count, glm::vec2 centre) {
        engine::UIRect* parent = Box(name, nullptr, centre, {50.0f, 50.0f});
        std::vector<engine::Image*> icons;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* icon = world.CreateObject(name + std::to_string(i), &parent->GetObject());
            icon->AddComponent<engine::UIRect>()->SetSizeDelta({30.0f, 20.0f});
            icons.push_back(icon->AddComponent<engine::Image>());
            icon->SetActive(false);
        }
        return icons;
    }

    static std::string TextOf(const RefreshTextValue& counter) {
        return counter.TextField() != nullptr ? counter.TextField()->Text() : std::string("<no text>");
    }
    // A counter's number with its group separators taken out.
    static int NumberOf(const RefreshTextValue& counter) {
        std::string digits;
        for (char c : TextOf(counter)) {
            if (c != ',') digits += c;
        }
        return std::stoi(digits);
    }
    static glm::vec2 CentreOf(const engine::SceneObject& object) {
        return object.GetComponent<engine::UIRect>()->Rect().Center();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    double GameTime() const { return world.GetClock().Time(); }

    engine::MemoryPreferences prefs;
    engine::World world;
    engine::SceneObject* canvasObject = nullptr;
    enginetest::LogCatcher log;
};
