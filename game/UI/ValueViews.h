#pragma once
// The HUD's value displays that follow one settings value: cash ("N0"), coins and the level
// (shown from 1). Each listens to its observer list while enabled and rewrites its text;
// the cash display leaves its digits alone while the wallet animation counts them.

#include <string>

#include "UI/RefreshTextValue.h"
#include "engine/core/Event.h"

// Shared listening: subclasses name the list and the text.
class ValueView : public RefreshTextValue {
public:
    // Writes the current value (unless an animation owns the digits).
    void RefreshTextValue();

protected:
    virtual engine::Event& Source() = 0;
    virtual std::string CurrentText() = 0;
    virtual bool FollowsCanChangeText() const { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event::ScopedSubscription _change;
};

class CashView : public ValueView {
public:
    std::string_view TypeName() const override { return "CashView"; }

protected:
    engine::Event& Source() override;
    std::string CurrentText() override;
    bool FollowsCanChangeText() const override { return true; }
};

class CoinView : public ValueView {
public:
    std::string_view TypeName() const override { return "CoinView"; }

protected:
    engine::Event& Source() override;
    std::string CurrentText() override;
};

class LevelNumberView : public ValueView {
public:
    std::string_view TypeName() const override { return "LevelNumberView"; }

protected:
    engine::Event& Source() override;
    std::string CurrentText() override;
};
