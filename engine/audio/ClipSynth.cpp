/*
 * Makes mono sounds as float samples by plain arithmetic. A generator sizes its buffer with
 * FramesFor, fills it from an oscillator, decaying partials or seeded noise, and shapes it with
 * ApplyEnvelope. The filters then work on such a buffer in place, and MixInto lays sounds over one
 * another on a growing track. Finish comes last, since it sets the final peak, and MakeClip hands
 * the samples over as a clip. No state is kept between calls, so equal arguments give equal
 * samples.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a band-limited edge at phase 0 (t and dt in cycles).
double PolyBlep(double t, double dt) {
    // Just after the edge the correction runs from -1 at t = 0 to 0 at t = dt. With dt = 0 neither
    // branch is taken, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the edge it rises from 0 towards 1, so the two halves together spread the jump
    // over two samples.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Expects a phase in 0..1 (1 excluded) and dt as the cycles moved per sample. Sine and triangle
// have no jump, so they need no PolyBlep.
double WaveAt(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square: {
            double value = phase < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase, dt);
            // The falling edge sits at phase 0.5, so the phase is shifted half a cycle to bring it
            // to 0, and the correction is subtracted because the jump goes down.
            value -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            return value;
        }
        case Wave::Triangle:
            // Starts at its peak: 1 at phase 0, -1 at 0.5, then back up. An attack in the envelope
            // hides that first step.
            return 4.0 * std::fabs(phase - 0.5) - 1.0;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    }
    return 0.0;
}

// A second-order filter with its coefficients already divided by a0; the defaults pass the signal
// through unchanged.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    void Run(std::vector<float>& samples) const {
        // The history starts at zero on each run, so a sound has to be filtered whole: running it
        // in two pieces would leave a seam between them. Doubles keep rounding in the feedback
        // small.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : samples) {
            const double x = s;
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
};

enum class FilterKind { Low, High, Band };

Biquad Design(FilterKind kind, float hz, float q, int sampleRate) {
    // The cutoff is held below half the sample rate, at most 21600 Hz for 48000, and q is held at
    // 0.1 or more so alpha stays finite.
    const double f = std::clamp(static_cast<double>(hz), 10.0, 0.45 * sampleRate);
    const double w0 = kTwoPi * f / sampleRate;
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * std::max(0.1, static_cast<double>(q)));
    const double a0 = 1.0 + alpha;
    Biquad b;
    switch (kind) {
        case FilterKind::Low:
            b.b0 = (1.0 - cosW) / 2.0;
            b.b1 = 1.0 - cosW;
            b.b2 = b.b0;
            break;
        case FilterKind::High:
            b.b0 = (1.0 + cosW) / 2.0;
            b.b1 = -(1.0 + cosW);
            b.b2 = b.b0;
            break;
        case FilterKind::Band:
            // This form has a gain of 1 at the centre frequency whatever q is; a higher q narrows
            // the band and makes noise through it quieter.
            b.b0 = alpha;
            b.b1 = 0.0;
            b.b2 = -alpha;
            break;
    }
    b.b0 /= a0;
    b.b1 /= a0;
    b.b2 /= a0;
    b.a1 = -2.0 * cosW / a0;
    b.a2 = (1.0 - alpha) / a0;
    return b;
}

// Renders a periodic wave with a per-sample frequency given by `hzAt(i)`.
template <class HzAt>
std::vector<float> Oscillate(Wave wave, std::size_t frames, float amplitude, int sampleRate, HzAt hzAt) {
    std::vector<float> out(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        // At most half a cycle per sample, which is also why a single subtraction is enough to
        // wrap the phase below.
        const double dt = std::clamp(static_cast<double>(hzAt(i)) / sampleRate, 0.0, 0.5);
        out[i] = static_cast<float>(amplitude * WaveAt(wave, phase, dt));
        // Adding up the steps keeps the wave continuous while the frequency changes; computing the
        // phase as i times the current frequency would make a chirp jump.
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    return out;
}

}  // namespace

std::size_t ClipSynth::FramesFor(float seconds, int sampleRate) {
    // Bad or empty lengths give 0 frames, and the generators then return an empty buffer.
    // Otherwise it rounds to the nearest frame: 0.03 s at 48000 is 1440.
    if (!std::isfinite(seconds) || seconds <= 0.0f || sampleRate <= 0) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

std::vector<float> ClipSynth::Tone(Wave wave, float hz, float seconds, float amplitude,
                                   const Envelope& envelope, int sampleRate) {
    std::vector<float> out = Oscillate(wave, FramesFor(seconds, sampleRate), amplitude, sampleRate,
                                       [hz](std::size_t) { return hz; });
    ApplyEnvelope(out, envelope, sampleRate);
    return out;
}

std::vector<float> ClipSynth::Chirp(Wave wave, float fromHz, float toHz, float seconds, float amplitude,
                                    const Envelope& envelope, int sampleRate) {
    const std::size_t frames = FramesFor(seconds, sampleRate);
    // Both ends are held at 1 Hz or more, as the sweep is a ratio and cannot start from or reach
    // zero.
    const double from = std::max(1.0f, fromHz);
    const double ratio = std::max(1.0f, toHz) / from;
    // Counting to frames - 1 puts the last sample exactly on toHz. The sweep is even in pitch:
    // from 190 to 90 Hz the midpoint is about 131, not 140. A single frame uses 1 to avoid
    // dividing by zero.
    const double span = frames > 1 ? static_cast<double>(frames - 1) : 1.0;
    std::vector<float> out = Oscillate(wave, frames, amplitude, sampleRate,
                                       [&](std::size_t i) { return from * std::pow(ratio, i / span); });
    ApplyEnvelope(out, envelope, sampleRate);
    return out;
}

std::vector<float> ClipSynth::Chord(Wave wave, std::span<const float> hz, float seconds, float amplitude,
                                    const Envelope& envelope, int sampleRate) {
    std::vector<float> out(FramesFor(seconds, sampleRate), 0.0f);
    if (hz.empty()) return out;
    // The amplitude is shared among the notes, so four notes at 1.0 get 0.25 each and peaks that
    // line up do not add to 4.
    const float each = amplitude / static_cast<float>(hz.size());
    for (float note : hz) {
        const std::vector<float> tone =
            Oscillate(wave, out.size(), each, sampleRate, [note](std::size_t) { return note; });
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += tone[i];
    }
    ApplyEnvelope(out, envelope, sampleRate);
    return out;
}

std::vector<float> ClipSynth::Struck(float baseHz, std::span<const Partial> partials, float seconds,
                                     float amplitude, int sampleRate) {
    std::vector<float> out(FramesFor(seconds, sampleRate), 0.0f);
    for (const Partial& partial : partials) {
        const double hz = static_cast<double>(baseHz) * partial.ratio;
        // Partials too near half the sample rate are dropped, as they would fold back as false
        // lower tones: at 48000, a base of 3000 with ratio 8 gives 24000 and is skipped.
        if (hz >= 0.45 * sampleRate) continue;
        const double step = kTwoPi * hz / sampleRate;
        // The factor for one sample, so the level falls to 1/e (about 0.37) after `decay` seconds.
        const double fall = std::exp(-1.0 / (std::max(0.001f, partial.decay) * sampleRate));
        double level = static_cast<double>(amplitude) * partial.amplitude;
        // sin(step * i) by turning a unit phasor a step at a time (a sine call per sample is
        // most of a start's sound making); it is put back onto the unit circle now and then,
        // so the rounding never adds up to anything a float sample can hold.
        const double turnSin = std::sin(step);
        const double turnCos = std::cos(step);
        double sine = 0.0;
        double cosine = 1.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(level * sine);
            level *= fall;
            // Both new values need the old sine and cosine, so sine is replaced only after cosine
            // has been worked out.
            const double nextSine = sine * turnCos + cosine * turnSin;
            cosine = cosine * turnCos - sine * turnSin;
            sine = nextSine;
            if ((i & 4095u) == 4095u) {
                const double length = std::sqrt(sine * sine + cosine * cosine);
                sine /= length;
                cosine /= length;
            }
        }
    }
    // The last quarter fades out, so a partial still ringing at the end dies away, not off.
    ApplyEnvelope(out, {0.001f, 0.0f, 0.25f * seconds}, sampleRate);
    return out;
}

std::vector<float> ClipSynth::Noise(float seconds, float amplitude, const Envelope& envelope,
                                    std::uint32_t seed, int sampleRate) {
    std::vector<float> out(FramesFor(seconds, sampleRate));
    // The shifts below turn 0 into 0 for ever, so a zero seed is swapped for a fixed nonzero one.
    std::uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
    for (float& s : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double unit = static_cast<double>(state) / 4294967295.0;  // 0..1
        s = static_cast<float>(amplitude * (2.0 * unit - 1.0));
    }
    ApplyEnvelope(out, envelope, sampleRate);
    return out;
}

void ClipSynth::LowPass(std::vector<float>& samples, float hz, int sampleRate) {
    // A q of 0.7071 gives the flattest pass band, with no bump at the cutoff.
    Design(FilterKind::Low, hz, 0.7071f, sampleRate).Run(samples);
}

void ClipSynth::HighPass(std::vector<float>& samples, float hz, int sampleRate) {
    Design(FilterKind::High, hz, 0.7071f, sampleRate).Run(samples);
}

void ClipSynth::BandPass(std::vector<float>& samples, float hz, float q, int sampleRate) {
    Design(FilterKind::Band, hz, q, sampleRate).Run(samples);
}

// The stages multiply, so they may overlap in a short sound. Attack is linear: 0.001 s at 48000 is
// 48 frames, and frame 24 is at 0.5. Decay is a time constant counted from the end of the attack,
// and a decay of 0 holds the level. Release is a cosine fade that brings the last sample to 0.
void ClipSynth::ApplyEnvelope(std::vector<float>& samples, const Envelope& envelope, int sampleRate) {
    const double rate = sampleRate;
    const double attack = std::max(0.0f, envelope.attack) * rate;
    const double decay = std::max(0.0f, envelope.decay) * rate;
    const double release = std::max(0.0f, envelope.release) * rate;
    const std::size_t count = samples.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i);
        double level = attack > 0.0 && t < attack ? t / attack : 1.0;
        if (decay > 0.0 && t > attack) level *= std::exp(-(t - attack) / decay);
        const double toEnd = static_cast<double>(count - 1 - i);
        if (release > 0.0 && toEnd < release)
            level *= 0.5 - 0.5 * std::cos(std::numbers::pi * toEnd / release);
        samples[i] = static_cast<float>(samples[i] * level);
    }
}

void ClipSynth::MixInto(std::vector<float>& track, std::span<const float> sound, float atSeconds, float gain,
                        int sampleRate) {
    const std::size_t start = FramesFor(std::max(0.0f, atSeconds), sampleRate);
    // The track grows to fit and never shrinks, so even a silent sound lengthens it. `sound` must
    // not view `track` itself, because the resize may move its samples.
    if (track.size() < start + sound.size()) track.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) track[start + i] += sound[i] * gain;
}

void ClipSynth::Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale from and is left as it is.
    if (loudest <= 0.0f || !std::isfinite(loudest)) return;
    const float scale = peak / loudest;
    // The clamp catches rounding just past the peak; it needs `peak` to be zero or more.
    for (float& s : samples) s = std::clamp(s * scale, -peak, peak);
}

void ClipSynth::Finish(std::vector<float>& samples, float peak, int sampleRate) {
    // The order matters: the high-pass removes any constant offset but can leave the ends off
    // zero, the short fades bring them to zero, and scaling comes last because both steps change
    // the peak.
    HighPass(samples, 20.0f, sampleRate);
    ApplyEnvelope(samples, {0.0005f, 0.0f, 0.005f}, sampleRate);
    Normalize(samples, peak);
}

std::shared_ptr<const AudioClip> ClipSynth::MakeClip(std::string name, std::vector<float> mono,
                                                     int sampleRate) {
    return AudioClip::Create(std::move(name), 1, sampleRate, std::move(mono));
}

}  // namespace engine
