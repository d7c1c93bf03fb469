#include "game/scenes/SoundAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/audio/AmbienceBed.h"
#include "game/audio/AudioHelper.h"
#include "game/audio/AudioVolume.h"
#include "game/audio/ButtonClickSound.h"
#include "game/audio/RollingSound.h"

namespace Alleycraft {

namespace {

constexpr int RATE = 44100;
constexpr float TWO_PI = 6.28318530718f;

using Samples = std::vector<float>;

size_t framesOf(float seconds) { return static_cast<size_t>(seconds * RATE); }
Samples silence(float seconds) { return Samples(framesOf(seconds), 0.0f); }
float timeOf(size_t i) { return static_cast<float>(i) / RATE; }
size_t sampleAt(float seconds) { return static_cast<size_t>(std::max(seconds, 0.0f) * RATE); }

// Repeatable white noise in -1..1 (xorshift), so every run makes the same clips.
struct Noise {
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

// One-pole filters, in place: the cheap shaping every clip below is made with.
float onePoleCoefficient(float hz) { return 1.0f - std::exp(-TWO_PI * hz / RATE); }
void lowpass(Samples& s, float hz) {
    const float a = onePoleCoefficient(hz);
    float y = 0.0f;
    for (float& x : s) x = y += a * (x - y);
}
void highpass(Samples& s, float hz) {
    const float a = onePoleCoefficient(hz);
    float y = 0.0f;
    for (float& x : s) {
        y += a * (x - y);
        x -= y;
    }
}

// A decaying sinusoid from `t0`: one resonance of a struck body. Made by the two-term recurrence
// of a damped sine, with no sine per sample.
void addMode(Samples& s, float t0, float hz, float amp, float tau) {
    const double w = TWO_PI * hz / RATE;
    const double r = std::exp(-1.0 / (tau * RATE));
    const double c = 2.0 * r * std::cos(w), rr = r * r;
    double now = 0.0, next = amp * r * std::sin(w);  // amp r^k sin(w k) for k and k + 1
    double envelope = amp;
    for (size_t i = sampleAt(t0); i < s.size() && envelope > 1e-4 * amp; ++i) {
        s[i] += static_cast<float>(now);
        const double after = c * next - rr * now;
        now = next;
        next = after;
        envelope *= r;
    }
}

// A burst of noise decaying from `t0`, lowpassed at `hz`.
void addNoiseBurst(Samples& s, Noise& n, float t0, float amp, float tau, float hz) {
    const float decay = std::exp(-1.0f / (tau * RATE));
    const float c = onePoleCoefficient(hz);
    float a = amp, y = 0.0f;
    for (size_t i = sampleAt(t0); i < s.size() && a > 1e-4f * amp; ++i) {
        y += c * (n.next() - y);
        s[i] += a * y;
        a *= decay;
    }
}

// One cycle of a bright, brass-like tone (a sawtooth's first twelve harmonics), read by phase.
const std::vector<float>& brassTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(2048);
        for (size_t i = 0; i < t.size(); ++i) {
            const float x = TWO_PI * static_cast<float>(i) / static_cast<float>(t.size());
            float v = 0.0f;
            for (int h = 1; h <= 12; ++h)
                v += std::sin(x * static_cast<float>(h)) / std::pow(static_cast<float>(h), 1.1f);
            t[i] = v * 0.55f;
        }
        return t;
    }();
    return table;
}

// A brass note: swells in over 25 ms, its tone opens as it sounds (a lowpass from `dullHz` to
// `brightHz`), a slight vibrato after the attack; the pitch glides from hz to hz * `bend`.
struct Brass {
    float start, seconds, hz, amp;
    float bend = 1.0f;
    float dullHz = 700.0f, brightHz = 3500.0f;
    float wahHz = 0.0f;  // > 0: the tone opens and closes this many times a second (a plunger mute)
};
void addBrass(Samples& s, const Brass& b) {
    const std::vector<float>& table = brassTable();
    const float size = static_cast<float>(table.size());
    float phase = 0.0f, y1 = 0.0f, y2 = 0.0f, c = 0.0f, vibrato = 1.0f;
    const size_t first = sampleAt(b.start), count = sampleAt(b.seconds);
    const double glide = std::pow(static_cast<double>(b.bend), 1.0 / static_cast<double>(std::max<size_t>(count, 1)));
    double base = b.hz;
    for (size_t k = 0; k < count && first + k < s.size(); ++k, base *= glide) {
        const float t = timeOf(k);
        // The slow parts (vibrato, the filter's opening) move every 16 samples.
        if (k % 16 == 0) {
            float cutoff = b.dullHz + (b.brightHz - b.dullHz) * std::min(t / 0.06f, 1.0f);
            if (b.wahHz > 0.0f)
                cutoff = b.dullHz + (b.brightHz - b.dullHz) * 0.5f * (1.0f - std::cos(TWO_PI * b.wahHz * t));
            c = onePoleCoefficient(cutoff);
            vibrato = 1.0f + (t > 0.15f ? 0.004f * std::sin(TWO_PI * 5.5f * t) : 0.0f);
        }
        phase += static_cast<float>(base) * vibrato * size / RATE;
        if (phase >= size) phase -= size;
        const float v = table[static_cast<size_t>(phase) % table.size()];
        y1 += c * (v - y1);
        y2 += c * (y1 - y2);
        const float attack = std::min(t / 0.025f, 1.0f);
        const float release = std::clamp((b.seconds - t) / 0.08f, 0.0f, 1.0f);
        s[first + k] += b.amp * attack * release * y2;
    }
}

// A mallet on a wooden bar: the fundamental rings, the bar's fourth-harmonic partial and the strike
// itself die fast.
void addMallet(Samples& s, float start, float hz, float amp, float tau) {
    addMode(s, start, hz, amp, tau);
    addMode(s, start, hz * 3.93f, amp * 0.35f, tau * 0.22f);
    addMode(s, start, hz * 9.7f, amp * 0.12f, 0.006f);
}

float noteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Peaks at `peak`; a clip that is no loop fades over its last 10 ms so that nothing clicks at the end.
Samples finish(Samples s, float peak, bool loop) {
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::fabs(x));
    const float gain = top > 0.0f ? peak / top : 0.0f;
    const size_t fade = loop ? 0 : std::min(s.size(), sampleAt(0.01f));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] *= gain;
        if (i + fade >= s.size()) s[i] *= static_cast<float>(s.size() - i) / static_cast<float>(fade);
    }
    return s;
}

// Clips made on first use (see engine::AudioClip): a one-shot `seconds` long, its recipe filling that
// much silence; a loop of `loop` seconds, its recipe given the length.
using Clip = GameSounds::Clip;
Clip oneShot(std::string name, float seconds, float peak, std::function<Samples(Samples)> recipe) {
    return std::make_shared<const engine::AudioClip>(std::move(name), RATE, framesOf(seconds),
                                                     [=] { return finish(recipe(silence(seconds)), peak, false); });
}
Clip loopOf(std::string name, float loop, float peak, std::function<Samples(float)> recipe) {
    return std::make_shared<const engine::AudioClip>(std::move(name), RATE, sampleAt(loop),
                                                     [=] { return finish(recipe(loop), peak, true); });
}

// --- the clips ---------------------------------------------------------------------------------

// The first `loop` seconds of `s`, with what follows them blended into their start: a loop without a seam.
Samples seamless(const Samples& s, float loop) {
    const size_t n0 = std::min(sampleAt(loop), s.size()), nb = s.size() - n0;
    Samples out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n0));
    for (size_t i = 0; i < nb && i < n0; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(nb);
        out[i] = s[i] * w + s[n0 + i] * (1.0f - w);
    }
    return out;
}

Samples rolling(float loop) {
    // Brown noise and a low hum, throbbing at the ball's turn, with the board noise on top; made a
    // little longer than the loop and its end blended into its start so the loop has no seam.
    const float blend = 0.15f;
    Samples s = silence(loop + blend), hiss = silence(loop + blend);
    Noise n{0x1234567u};
    float brown = 0.0f;
    for (float& x : s) x = brown = 0.996f * brown + 0.05f * n.next();
    lowpass(s, 320.0f);
    for (float& x : hiss) x = n.next();
    // The boards' hiss stays under 2 kHz, clear of the pins' knock.
    highpass(hiss, 700.0f);
    lowpass(hiss, 1200.0f);
    lowpass(hiss, 1200.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float hum = 0.05f * std::sin(TWO_PI * 62.5f * t) + 0.015f * std::sin(TWO_PI * 125.0f * t);
        const float turn = 1.0f + 0.22f * std::sin(TWO_PI * 12.5f * t);  // 15 turns in the loop
        s[i] = turn * (s[i] * 2.4f + hum) + 0.1f * hiss[i];
    }
    return seamless(s, loop);
}

// A pin knocked into: a hollow knock (the maple body's resonances, scaled by `scale`), its thud and
// the tick of the hit.
void addPinHit(Samples& s, Noise& n, float t0, float scale, float amp) {
    static constexpr float HZ[] = {560.0f, 1130.0f, 1690.0f, 2480.0f, 3720.0f};
    static constexpr float AMP[] = {1.0f, 0.8f, 0.55f, 0.4f, 0.25f};
    static constexpr float TAU[] = {0.07f, 0.05f, 0.04f, 0.03f, 0.018f};
    for (int m = 0; m < 5; ++m) addMode(s, t0, HZ[m] * scale, amp * AMP[m], TAU[m]);
    addMode(s, t0, 190.0f * scale, amp * 0.5f, 0.04f);
    addNoiseBurst(s, n, t0, amp * 0.9f, 0.004f, 6000.0f);
}

Samples pinClatter(Samples s) {
    // The first knock, then the pin bouncing on the deck and off its neighbours, ever softer.
    Noise n{0xc1a77e5u};
    addPinHit(s, n, 0.000f, 1.00f, 1.0f);
    addPinHit(s, n, 0.038f, 1.06f, 0.55f);
    addPinHit(s, n, 0.085f, 0.93f, 0.45f);
    addPinHit(s, n, 0.160f, 1.12f, 0.30f);
    addPinHit(s, n, 0.240f, 0.97f, 0.20f);
    addPinHit(s, n, 0.330f, 1.03f, 0.12f);
    return s;
}

Samples launch(Samples s) {
    // A heavy ball set down on wood: a body thump falling from 120 Hz to 45 Hz, a knock, a tick.
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        phase += TWO_PI * (45.0f + 75.0f * std::exp(-t / 0.05f)) / RATE;
        s[i] = std::min(t / 0.003f, 1.0f) * std::exp(-t / 0.12f) * std::sin(phase);
    }
    addMode(s, 0.0f, 230.0f, 0.4f, 0.03f);
    Noise n{0x7d0d0u};
    addNoiseBurst(s, n, 0.0f, 0.6f, 0.012f, 1500.0f);
    return s;
}

Samples strike(Samples s) {
    // "Ta-ta-ta-taaa": G4 C5 E5 up to a held G5 over a C major chord, a timpani hit and a cymbal.
    const float hit = 0.36f, held = 1.1f;
    addBrass(s, {0.00f, 0.11f, noteHz(-2), 0.8f});
    addBrass(s, {0.12f, 0.11f, noteHz(3), 0.8f});
    addBrass(s, {0.24f, 0.11f, noteHz(7), 0.8f});
    addBrass(s, {hit, held, noteHz(10), 1.0f});
    addBrass(s, {hit, held, noteHz(7), 0.5f});
    addBrass(s, {hit, held, noteHz(3), 0.5f});
    addMode(s, hit, 98.0f, 0.8f, 0.3f);
    Samples crash(s.size(), 0.0f);
    Noise n{0x57121e5u};
    addNoiseBurst(crash, n, hit, 0.5f, 0.45f, 16000.0f);
    highpass(crash, 5000.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] += crash[i];
    return s;
}

Samples spare(Samples s) {
    // "Ta-daa": D5 up to a held G major chord on G5, with a triangle's ting.
    const float hit = 0.15f, held = 0.7f;
    addBrass(s, {0.0f, 0.13f, noteHz(5), 0.8f});
    addBrass(s, {hit, held, noteHz(10), 1.0f});
    addBrass(s, {hit, held, noteHz(2), 0.45f});
    addBrass(s, {hit, held, noteHz(5), 0.45f});
    addMode(s, hit, 4200.0f, 0.12f, 0.4f);
    addMode(s, hit, 6100.0f, 0.06f, 0.3f);
    return s;
}

Samples gutter(Samples s) {
    // The sad trombone: two muted notes, each sagging, the second longer and lower.
    addBrass(s, {0.0f, 0.36f, noteHz(-11), 1.0f, 0.96f, 350.0f, 1700.0f, 2.8f});
    addBrass(s, {0.38f, 0.75f, noteHz(-12), 1.0f, 0.85f, 350.0f, 1700.0f, 2.7f});
    return s;
}

// One quick mallet note per pin (see count), the last one ringing half a second.
constexpr float COUNT_STEP = 0.06f;
float countSeconds(int pins) { return pins == 0 ? 0.6f : COUNT_STEP * static_cast<float>(pins - 1) + 0.5f; }

Samples count(int pins, Samples s) {
    if (pins == 0) {
        // Nothing down: two soft low notes, falling.
        addMallet(s, 0.0f, noteHz(-14), 0.8f, 0.09f);
        addMallet(s, 0.18f, noteHz(-19), 1.0f, 0.14f);
        lowpass(s, 1200.0f);
        return s;
    }
    // One quick mallet note per pin, up the C major scale, the last one ringing: the more pins, the
    // longer the run and the higher it ends.
    static constexpr int SCALE[] = {3, 5, 7, 8, 10, 12, 14, 15, 17};  // C5 D5 E5 F5 G5 A5 B5 C6 D6
    for (int i = 0; i < pins; ++i) {
        const bool last = i == pins - 1;
        addMallet(s, COUNT_STEP * static_cast<float>(i), noteHz(SCALE[i]), last ? 1.0f : 0.5f, last ? 0.22f : 0.05f);
    }
    return s;
}

Samples click(Samples s) {
    addMode(s, 0.0f, 2400.0f, 1.0f, 0.003f);
    addMode(s, 0.0f, 5200.0f, 0.4f, 0.0015f);
    Noise n{0xc11cu};
    addNoiseBurst(s, n, 0.0f, 0.3f, 0.0008f, 9000.0f);
    return s;
}

// Other lanes of the house heard from ours: a murmur of voices and air that never stops, and now and
// then a ball rolling far off and its pins going down, dulled by the distance. Made longer than the
// loop and its end blended into its start, like the rumble; `seed` makes the two sides differ.
Samples ambience(float loop, std::uint32_t seed) {
    const float blend = 0.5f;
    Samples s = silence(loop + blend), far = silence(loop + blend);
    Noise n{seed};
    for (float& x : s) x = n.next();
    lowpass(s, 420.0f);
    lowpass(s, 420.0f);
    highpass(s, 90.0f);
    const float phase = static_cast<float>(seed % 628u) * 0.01f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // The murmur swells and settles slowly, never to nothing.
        s[i] *= 1.6f * (0.75f + 0.15f * std::sin(TWO_PI * 0.21f * t + phase) + 0.1f * std::sin(TWO_PI * 0.53f * t));
    }
    // A few balls a loop, each a rumble swelling over two seconds, then its pins.
    const int balls = 3;
    for (int b = 0; b < balls; ++b) {
        const float start = (static_cast<float>(b) + 0.15f + 0.5f * (n.next() * 0.5f + 0.5f)) * (loop - 3.0f) / balls;
        const float roll = 1.8f + 0.6f * (n.next() * 0.5f + 0.5f);
        float brown = 0.0f;
        for (size_t i = sampleAt(start); i < sampleAt(start + roll) && i < far.size(); ++i) {
            const float u = (timeOf(i) - start) / roll;
            brown = 0.996f * brown + 0.05f * n.next();
            far[i] += 1.2f * std::sin(3.14159265f * u) * std::sin(3.14159265f * u) * brown;
        }
        const float hit = start + roll;
        for (int p = 0; p < 7; ++p)
            addPinHit(far, n, hit + 0.02f * static_cast<float>(p) + 0.01f * n.next(),
                      0.9f + 0.25f * (n.next() * 0.5f + 0.5f), 0.5f / static_cast<float>(1 + p / 3));
    }
    // Far off: the highs are gone.
    lowpass(far, 1800.0f);
    lowpass(far, 1800.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] += far[i];
    return seamless(s, loop);
}

// An object with an audio source whose volume follows the sound setting.
engine::GameObject& addSoundObject(engine::Engine& engine, const char* name) {
    engine::GameObject& o = engine.createObject(name);
    o.addComponent<engine::AudioSource>();
    o.addComponent<AudioVolume>();
    return o;
}

}  // namespace

namespace SoundAssets {

GameSounds recipes() {
    GameSounds g;
    g.rolling = loopOf("rolling", 1.2f, 0.8f, rolling);
    g.pinClatter = oneShot("pinClatter", 0.55f, 0.3f, pinClatter);
    g.launch = oneShot("launch", 0.5f, 0.7f, launch);
    g.strike = oneShot("strike", 1.8f, 0.75f, strike);
    g.spare = oneShot("spare", 1.1f, 0.7f, spare);
    g.gutter = oneShot("gutter", 1.15f, 0.65f, gutter);
    for (int i = 0; i < 10; ++i)
        g.counts[static_cast<size_t>(i)] =
            oneShot("count" + std::to_string(i), countSeconds(i), 0.45f, [i](Samples s) { return count(i, s); });
    g.click = oneShot("click", 0.035f, 0.5f, click);
    // Two loops of lengths with no common beat, so the sides never line up.
    g.ambienceLeft = loopOf("ambienceLeft", 11.3f, 0.6f, [](float loop) { return ambience(loop, 0xa11e7u); });
    g.ambienceRight = loopOf("ambienceRight", 13.7f, 0.6f, [](float loop) { return ambience(loop, 0x5eaf00du); });
    return g;
}

void make(const GameSounds& g) {
    for (const Clip* c : {&g.rolling, &g.pinClatter, &g.launch, &g.strike, &g.spare, &g.gutter, &g.click,
                          &g.ambienceLeft, &g.ambienceRight})
        (*c)->samples();
    for (const Clip& c : g.counts) c->samples();
}

GameSounds synthesize() {
    GameSounds g = recipes();
    make(g);
    return g;
}

const GameSounds& sounds() {
    static const GameSounds g = recipes();
    return g;
}

void prepare() { make(sounds()); }

void addSoundCues(engine::Engine& engine) {
    const GameSounds& g = sounds();
    auto& cues = addSoundObject(engine, "AudioHelper").addComponent<AudioHelper>();
    cues.onPinKnockDownAC.assign(g.counts.begin(), g.counts.end());
    cues.onGutterAC = g.gutter;
    cues.onStrikeAC = g.strike;
    cues.onSpareAC = g.spare;
    cues.onFireBallAC = g.launch;
    cues.onKnockDownAC = g.pinClatter;
    cues.knockDownPitchSpread = 0.15f;
    cues.knockDownVolumeSpread = 0.4f;
    addButtonClicks(engine);
    addAmbience(engine);
}

void addAmbience(engine::Engine& engine) {
    const GameSounds& g = sounds();
    engine::GameObject& bed = engine.createObject("Ambience");
    auto& ambience = bed.addComponent<AmbienceBed>();
    for (const auto& [side, clip] :
         {std::pair{"AmbienceLeft", g.ambienceLeft}, std::pair{"AmbienceRight", g.ambienceRight}}) {
        engine::GameObject& o = bed.createChild(side);
        auto& source = o.addComponent<engine::AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.setVolume(0.0f);
        (clip == g.ambienceLeft ? ambience.left : ambience.right) = &source;
    }
    ambience.strikeSeconds = g.strike->length();
    ambience.spareSeconds = g.spare->length();
}

void addButtonClicks(engine::Engine& engine) {
    addSoundObject(engine, "ButtonClicks").addComponent<ButtonClickSound>().clip = sounds().click;
}

void addRollingSound(engine::GameObject& ball) {
    auto& source = ball.addComponent<engine::AudioSource>();
    source.clip = sounds().rolling;
    source.loop = true;
    // Silent until the rumble follows the ball's speed in its first frame of rolling.
    source.setVolume(0.0f);
    ball.addComponent<RollingSound>();
}

}  // namespace SoundAssets

}  // namespace Alleycraft
