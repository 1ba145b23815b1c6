/*
 * Synthesises the gameplay sounds in code and offers one play method for each. On creation the
 * base class sets up volume and speaker, UseBuiltInClips fills the clip slots that are still
 * empty, and the handler publishes itself as Instance. The Make functions mix tones and filtered
 * noise into a sample track and pass it to Finished; MadeOnce caches the clips for the whole
 * process. Each play method hands its clip to the base class's PlayClip, which decides whether it
 * sounds.
 */
#include "Audio/SFXHandler_Gameplay.h"

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/ClipPresets.h"
#include "engine/audio/ClipSynth.h"

namespace {

using engine::ClipSynth;
using engine::Envelope;
using engine::Wave;
using Samples = std::vector<float>;

// Shared by the clips that go through Finished, to keep their levels alike; the presets do not
// pass through it here.
constexpr float kPeak = 0.8f;

// Takes the samples by value, so callers can move their track in without a copy.
SFXHandler_Gameplay::Clip Finished(const char* name, Samples samples) {
    ClipSynth::Finish(samples, kPeak);
    return ClipSynth::MakeClip(name, std::move(samples));
}

// Air rushing past: band-passed noise whose centre sweeps up and back down.
SFXHandler_Gameplay::Clip MakeWoosh() {
    Samples track;
    constexpr std::array<float, 6> centres{400.0f, 800.0f, 1500.0f, 2200.0f, 1400.0f, 700.0f};
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // A different seed for each burst keeps them from being the same noise; fixed seeds make
        // the clip identical in every run.
        Samples part =
            ClipSynth::Noise(0.1f, 1.0f, {0.03f, 0.0f, 0.03f}, 11u + static_cast<std::uint32_t>(i));
        ClipSynth::BandPass(part, centres[i], 1.2f);
        // Bursts of 0.1 s start 0.06 s apart, so neighbours overlap by 0.04 s and the sweep has no
        // gaps. The last starts at 0.3 s and ends at 0.4 s.
        ClipSynth::MixInto(track, part, 0.06f * static_cast<float>(i), 1.0f);
    }
    return Finished("woosh", std::move(track));
}

// Paper sliding over paper: a short, bright, soft-edged hiss.
SFXHandler_Gameplay::Clip MakeBillSlide() {
    Samples hiss = ClipSynth::Noise(0.16f, 1.0f, {0.04f, 0.05f, 0.03f}, 7u);
    ClipSynth::BandPass(hiss, 3500.0f, 0.9f);
    return Finished("bill_slide", std::move(hiss));
}

// A rising three-note chime.
SFXHandler_Gameplay::Clip MakeChime(const char* name, float baseHz, float step) {
    Samples track;
    constexpr std::array<engine::Partial, 3> partials{
        {{1.0f, 1.0f, 0.5f}, {2.0f, 0.4f, 0.3f}, {3.0f, 0.15f, 0.2f}}};
    for (int i = 0; i < 3; ++i) {
        // The ratios are about a major third and a fifth above the base: 523.25 Hz is followed by
        // roughly 659 and 785 Hz.
        const float hz = baseHz * (i == 0 ? 1.0f : (i == 1 ? 1.26f : 1.5f));
        Samples note = ClipSynth::Struck(hz, partials, 0.6f, 0.6f);
        // Notes last 0.6 s, longer than the steps in use, so they ring into each other. A step of
        // 0.18 puts them at 0, 0.18 and 0.36 s; 0.07 makes a quick ripple.
        ClipSynth::MixInto(track, note, step * static_cast<float>(i), 1.0f);
    }
    return Finished(name, std::move(track));
}

// A phone's message tone: two quick sine blips, the second higher.
SFXHandler_Gameplay::Clip MakeTextMessage() {
    Samples track;
    ClipSynth::MixInto(track, ClipSynth::Tone(Wave::Sine, 1320.0f, 0.07f, 0.7f, {0.003f, 0.05f, 0.01f}), 0.0f,
                       1.0f);
    // Starts 0.02 s after the first blip ends, so the two are heard apart.
    ClipSynth::MixInto(track, ClipSynth::Tone(Wave::Sine, 1760.0f, 0.09f, 0.7f, {0.003f, 0.06f, 0.02f}),
                       0.09f, 1.0f);
    return Finished("text_message", std::move(track));
}

// A sparkle going up: a triangle sweep with a high ping at its end.
SFXHandler_Gameplay::Clip MakeXpGain() {
    Samples track = ClipSynth::Chirp(Wave::Triangle, 600.0f, 1800.0f, 0.25f, 0.6f, {0.005f, 0.0f, 0.03f});
    // Comes in 0.05 s before the sweep ends, so the two join without a break.
    ClipSynth::MixInto(track, ClipSynth::Tone(Wave::Sine, 2400.0f, 0.2f, 0.5f, {0.002f, 0.08f, 0.03f}), 0.2f,
                       1.0f);
    return Finished("xp_gain", std::move(track));
}

// A grid of cells switching on: a quick run of square blips climbing in pitch.
SFXHandler_Gameplay::Clip MakeGridAppear() {
    Samples track;
    for (int i = 0; i < 5; ++i) {
        // Pitches run from 500 to 1100 Hz in steps of 150.
        Samples blip = ClipSynth::Tone(Wave::Square, 500.0f + 150.0f * static_cast<float>(i), 0.04f, 0.4f,
                                       {0.002f, 0.02f, 0.008f});
        // Takes the edge off the square wave's high harmonics.
        ClipSynth::LowPass(blip, 4000.0f);
        // The spacing of 0.045 s leaves 0.005 s of silence after each 0.04 s blip.
        ClipSynth::MixInto(track, blip, 0.045f * static_cast<float>(i), 1.0f);
    }
    return Finished("gridAppear", std::move(track));
}

// A scanner beam: a saw sweep up and down under a low-pass, with a soft hum below.
SFXHandler_Gameplay::Clip MakeScan() {
    Samples track = ClipSynth::Chirp(Wave::Saw, 300.0f, 1200.0f, 0.4f, 0.5f, {0.02f, 0.0f, 0.02f});
    // Begins where the upward sweep stops, in time (0.4 s) and in pitch (1200 Hz).
    ClipSynth::MixInto(track, ClipSynth::Chirp(Wave::Saw, 1200.0f, 300.0f, 0.4f, 0.5f, {0.02f, 0.0f, 0.05f}),
                       0.4f, 1.0f);
    ClipSynth::LowPass(track, 2500.0f);
    // Mixed in after the low-pass, so the filter touches the sweeps alone; its 0.8 s cover both of
    // them.
    ClipSynth::MixInto(track, ClipSynth::Tone(Wave::Sine, 110.0f, 0.8f, 0.3f, {0.05f, 0.0f, 0.1f}), 0.0f,
                       1.0f);
    return Finished("scan", std::move(track));
}

// A wooden door shutting: a low thud with a short knock of wood on top.
SFXHandler_Gameplay::Clip MakeWoodenDoorClose() {
    Samples thud = ClipSynth::Noise(0.3f, 1.0f, {0.002f, 0.06f, 0.05f}, 23u);
    // Filter first, mix later: a 350 Hz low-pass over the finished mix would swallow most of the
    // knock around 900 Hz.
    ClipSynth::LowPass(thud, 350.0f);
    ClipSynth::MixInto(thud, ClipSynth::Tone(Wave::Sine, 80.0f, 0.25f, 0.8f, {0.002f, 0.07f, 0.05f}), 0.0f,
                       1.0f);
    Samples knock = ClipSynth::Noise(0.05f, 0.6f, {0.001f, 0.015f, 0.01f}, 29u);
    ClipSynth::BandPass(knock, 900.0f, 2.0f);
    ClipSynth::MixInto(thud, knock, 0.0f, 1.0f);
    return Finished("door_wooden_close", std::move(thud));
}

// A car door: a metallic latch click, then a heavy, damped slam.
SFXHandler_Gameplay::Clip MakeVehicleDoor() {
    Samples track;
    Samples latch = ClipSynth::Noise(0.03f, 0.5f, {0.001f, 0.008f, 0.005f}, 31u);
    ClipSynth::HighPass(latch, 2500.0f);
    ClipSynth::MixInto(track, latch, 0.0f, 1.0f);
    Samples slam = ClipSynth::Noise(0.35f, 1.0f, {0.002f, 0.08f, 0.06f}, 37u);
    ClipSynth::LowPass(slam, 500.0f);
    // The latch lasts 0.03 s, so the slam at 0.04 s follows as a separate event.
    ClipSynth::MixInto(track, slam, 0.04f, 1.0f);
    // The second partial, at 2.7 times the first, is not a whole multiple, so the body sounds like
    // struck metal rather than a musical note.
    constexpr std::array<engine::Partial, 2> body{{{1.0f, 1.0f, 0.08f}, {2.7f, 0.3f, 0.05f}}};
    ClipSynth::MixInto(track, ClipSynth::Struck(140.0f, body, 0.3f, 0.5f), 0.04f, 1.0f);
    return Finished("vehicle_door", std::move(track));
}

// A camera: the mirror's click up, a short mechanical whirr, and the click back down.
SFXHandler_Gameplay::Clip MakeCameraShot() {
    Samples track;
    for (int i = 0; i < 2; ++i) {
        Samples click =
            ClipSynth::Noise(0.025f, 1.0f, {0.0005f, 0.006f, 0.004f}, 41u + static_cast<std::uint32_t>(i));
        // The second click is filtered lower, which makes the return sound duller than the first.
        ClipSynth::BandPass(click, i == 0 ? 3000.0f : 2200.0f, 1.5f);
        ClipSynth::MixInto(track, click, 0.09f * static_cast<float>(i), 1.0f);
    }
    Samples whirr = ClipSynth::Noise(0.06f, 0.3f, {0.005f, 0.0f, 0.01f}, 47u);
    ClipSynth::BandPass(whirr, 1200.0f, 3.0f);
    // Runs from 0.025 to 0.085 s, filling the space between the end of the first click and the
    // second at 0.09 s.
    ClipSynth::MixInto(track, whirr, 0.025f, 1.0f);
    return Finished("cameraShot", std::move(track));
}

// Digital breakup: square tones jumping between unrelated pitches, chopped with noise.
SFXHandler_Gameplay::Clip MakeGlitch() {
    Samples track;
    constexpr std::array<float, 8> pitches{220.0f, 1870.0f, 95.0f, 1240.0f, 3100.0f, 160.0f, 760.0f, 2600.0f};
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        // Tones of 0.03 s every 0.035 s leave tiny gaps, which gives the chopped effect.
        const float at = 0.035f * static_cast<float>(i);
        ClipSynth::MixInto(
            track, ClipSynth::Tone(Wave::Square, pitches[i], 0.03f, 0.4f, {0.001f, 0.0f, 0.002f}), at, 1.0f);
        // True for i = 1, 4 and 7; the noise starts 0.01 s into the tone and ends with it.
        if (i % 3 == 1) {
            ClipSynth::MixInto(
                track,
                ClipSynth::Noise(0.02f, 0.4f, {0.001f, 0.0f, 0.002f}, 53u + static_cast<std::uint32_t>(i)),
                at + 0.01f, 1.0f);
        }
    }
    return Finished("glitch", std::move(track));
}

// The built-in clips come out the same every time, so each is made once a process and shared
// from then on (a restart builds the scene, and this handler, again).
SFXHandler_Gameplay::Clip MadeOnce(const std::string& key,
                                   const std::function<SFXHandler_Gameplay::Clip()>& make) {
    static std::mutex mutex;
    static std::map<std::string, SFXHandler_Gameplay::Clip> made;
    // Held while `make` runs, so two threads cannot build the same clip. `make` must not call
    // MadeOnce itself, as std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(mutex);
    auto found = made.find(key);
    // The key alone decides: a second caller with the same key gets the first clip, whatever its
    // own `make` would build. Entries are not removed, so the clips live until the process ends.
    if (found == made.end()) found = made.emplace(key, make()).first;
    return found->second;
}

void Fill(SFXHandler_Gameplay::Clip& clip, const char* name, SFXHandler_Gameplay::Clip (*make)()) {
    // A slot that already holds a clip is left as it is, so a clip assigned beforehand replaces
    // the built-in one.
    if (clip == nullptr) clip = MadeOnce(name, make);
}

void FillChime(SFXHandler_Gameplay::Clip& clip, const char* name, float baseHz, float step) {
    // Capturing by reference is fine because MadeOnce calls the function before it returns and
    // does not store it. Pitch and step are not part of the key, so each chime name must stand for
    // one setting.
    if (clip == nullptr) clip = MadeOnce(name, [&] { return MakeChime(name, baseHz, step); });
}

void FillPreset(SFXHandler_Gameplay::Clip& clip, std::string_view preset) {
    if (clip == nullptr) {
        // The prefix keeps preset keys apart from the names of clips made here, should the two
        // ever coincide.
        clip = MadeOnce("preset:" + std::string(preset), [&] { return engine::ClipPresets::Make(preset); });
    }
}

}  // namespace

void SFXHandler_Gameplay::OnCreate() {
    // The base goes first, since it sets up the speaker and canPlaySFX; Instance is set last, so
    // PlayClick finds a handler that is ready.
    SFXHandler::OnCreate();
    UseBuiltInClips();
    Instance = this;
}

void SFXHandler_Gameplay::OnDestroy() {
    // If another handler has taken over Instance in the meantime, destroying this one must not
    // clear it.
    if (Instance.Get() == this) Instance.Reset();
}

void SFXHandler_Gameplay::UseBuiltInClips() {
    FillPreset(_button_click, "click");
    // The slow chime: its last note starts at 0.36 s and ends at 0.96 s.
    FillChime(_wake_up, "wake_up", 523.25f, 0.18f);
    FillPreset(_cash_register, "cash");
    Fill(_woosh, "woosh", MakeWoosh);
    Fill(_bill_slide, "bill_slide", MakeBillSlide);
    // Higher and faster than the wake-up chime, over in about 0.74 s.
    FillChime(_gain_something, "gain_something", 784.0f, 0.07f);
    FillPreset(_error, "error");
    FillPreset(_coin, "coin");
    Fill(_text_message, "text_message", MakeTextMessage);
    FillPreset(_enter_bell, "bell");
    Fill(_xp_gain, "xp_gain", MakeXpGain);
    Fill(_gridAppear, "gridAppear", MakeGridAppear);
    Fill(_scan, "scan", MakeScan);
    FillPreset(_door_wooden_open, "door");
    Fill(_door_wooden_close, "door_wooden_close", MakeWoodenDoorClose);
    FillPreset(_shutter, "shutter");
    Fill(_vehicle_door, "vehicle_door", MakeVehicleDoor);
    Fill(_cameraShot, "cameraShot", MakeCameraShot);
    Fill(_glitch, "glitch", MakeGlitch);
}

void SFXHandler_Gameplay::PlayClick() {
    // With no live handler the click is dropped without a log entry.
    if (SFXHandler_Gameplay* sfx = Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

void SFXHandler_Gameplay::Play_Button_Click_Sound(float volumeScale) {
    // Here and in the methods below, the string is the name that appears in the log when a request
    // is refused, so rename it along with the method. The scale is passed on unchanged.
    PlayClip("Play_Button_Click_Sound", _button_click, volumeScale);
}
void SFXHandler_Gameplay::Play_Wake_Up_Sound(float volumeScale) {
    PlayClip("Play_Wake_Up_Sound", _wake_up, volumeScale);
}
void SFXHandler_Gameplay::Play_Cash_Register_Sound(float volumeScale) {
    PlayClip("Play_Cash_Register_Sound", _cash_register, volumeScale);
}
void SFXHandler_Gameplay::Play_Woosh_Sound(float volumeScale) {
    PlayClip("Play_Woosh_Sound", _woosh, volumeScale);
}
void SFXHandler_Gameplay::Play_Bill_Slide_Sound(float volumeScale) {
    PlayClip("Play_Bill_Slide_Sound", _bill_slide, volumeScale);
}
void SFXHandler_Gameplay::Play_Gain_Something_Sound(float volumeScale) {
    PlayClip("Play_Gain_Something_Sound", _gain_something, volumeScale);
}
void SFXHandler_Gameplay::Play_Error_Sound(float volumeScale) {
    PlayClip("Play_Error_Sound", _error, volumeScale);
}
void SFXHandler_Gameplay::Play_Coin_Sound(float volumeScale) {
    PlayClip("Play_Coin_Sound", _coin, volumeScale);
}
void SFXHandler_Gameplay::Play_Text_Message_Sound(float volumeScale) {
    PlayClip("Play_Text_Message_Sound", _text_message, volumeScale);
}
void SFXHandler_Gameplay::Play_Enter_Bell_Sound(float volumeScale) {
    PlayClip("Play_Enter_Bell_Sound", _enter_bell, volumeScale);
}
void SFXHandler_Gameplay::Play_XP_Gain_Sound(float volumeScale) {
    PlayClip("Play_XP_Gain_Sound", _xp_gain, volumeScale);
}
void SFXHandler_Gameplay::Play_GridAppear_Sound(float volumeScale) {
    PlayClip("Play_GridAppear_Sound", _gridAppear, volumeScale);
}
void SFXHandler_Gameplay::Play_Scan_Sound(float volumeScale) {
    PlayClip("Play_Scan_Sound", _scan, volumeScale);
}
void SFXHandler_Gameplay::Play_Wooden_Door_Open_Sound(float volumeScale) {
    // The opening sound is the "door" preset, while the closing one is built by
    // MakeWoodenDoorClose, so they are tuned in different places.
    PlayClip("Play_Wooden_Door_Open_Sound", _door_wooden_open, volumeScale);
}
void SFXHandler_Gameplay::Play_Wooden_Door_Close_Sound(float volumeScale) {
    PlayClip("Play_Wooden_Door_Close_Sound", _door_wooden_close, volumeScale);
}
void SFXHandler_Gameplay::Play_Shutter_Sound(float volumeScale) {
    PlayClip("Play_Shutter_Sound", _shutter, volumeScale);
}
void SFXHandler_Gameplay::Play_Vehicle_Door_Sound(float volumeScale) {
    PlayClip("Play_Vehicle_Door_Sound", _vehicle_door, volumeScale);
}
void SFXHandler_Gameplay::Play_CameraShot_Sound(float volumeScale) {
    PlayClip("Play_CameraShot_Sound", _cameraShot, volumeScale);
}
void SFXHandler_Gameplay::Play_Glitch_Sound(float volumeScale) {
    PlayClip("Play_Glitch_Sound", _glitch, volumeScale);
}
