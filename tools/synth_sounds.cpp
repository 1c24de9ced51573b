// Synthesises Pawhouse's short, soft sound effects as 16-bit mono 22050 Hz WAV files.
//
//   g++ -O2 -std=c++17 tools/synth_sounds.cpp -o /tmp/synth && /tmp/synth content/audio
//
// Everything is computed from fixed formulas and a fixed-seed noise generator, so every run
// writes byte-identical files. Sounds are kept quiet (peak about -7 dBFS) and every one
// starts and ends at silence, so nothing clicks or clips when the mixer layers them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.45;  // soft: well under full scale

using Buffer = std::vector<double>;

Buffer make(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate + 0.5), 0.0); }
double timeOf(size_t i) { return static_cast<double>(i) / kRate; }

// Deterministic white noise in [-1, 1].
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s) / 2147483647.5 - 1.0;
    }
};

// One-pole low-pass, enough to turn hiss into a soft rustle or thump.
struct LowPass {
    double a, y = 0.0;
    explicit LowPass(double cutoffHz) : a(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate)) {}
    double step(double x) { return y += a * (x - y); }
};

// Attack then exponential decay; the attack is a raised-cosine so it starts without a click.
double env(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    return std::exp(-(t - attack) / decay);
}

// Phase-continuous oscillator whose frequency may change every sample.
struct Osc {
    double phase = 0.0;
    double sine(double hz) {
        phase += 2.0 * kPi * hz / kRate;
        if (phase > 2.0 * kPi) phase -= 2.0 * kPi;
        return std::sin(phase);
    }
};

// Exponential glide from f0 to f1 over dur seconds (holds f1 afterwards).
double glide(double t, double f0, double f1, double dur) {
    double u = std::clamp(t / dur, 0.0, 1.0);
    return f0 * std::pow(f1 / f0, u);
}

// Scales to the shared soft peak and fades the last few milliseconds to zero.
void finish(Buffer& b) {
    double peak = 0.0;
    for (double v : b) peak = std::max(peak, std::fabs(v));
    if (peak > 0.0)
        for (double& v : b) v *= kPeak / peak;
    size_t fade = std::min(b.size(), static_cast<size_t>(0.006 * kRate));
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
}

void put16(std::FILE* f, uint16_t v) {
    unsigned char c[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(c, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v & 0xffff));
    put16(f, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const Buffer& b) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);             // PCM format chunk size
    put16(f, 1);              // PCM
    put16(f, 1);              // mono
    put32(f, kRate);
    put32(f, kRate * 2);      // byte rate
    put16(f, 2);              // block align
    put16(f, 16);             // bits per sample
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (double v : b) {
        long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return std::fclose(f) == 0;
}

// A soft rising blip: picking something up.
Buffer pickup() {
    Buffer b = make(0.16);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hz = glide(t, 480.0, 900.0, 0.10);
        double s = o.sine(hz);
        b[i] = (s + 0.18 * s * s * s) * env(t, 0.008, 0.045);
    }
    finish(b);
    return b;
}

// A soft falling boop with a muffled thump: setting something down.
Buffer drop() {
    Buffer b = make(0.22);
    Osc o;
    Noise n(0x1234567u);
    LowPass lp(350.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double tone = o.sine(glide(t, 240.0, 120.0, 0.12)) * env(t, 0.004, 0.06);
        double thump = lp.step(n.next()) * env(t, 0.002, 0.02) * 2.5;
        b[i] = tone + thump;
    }
    finish(b);
    return b;
}

// A tiny switch click: two very short ticks, the second quieter.
Buffer lampClick() {
    Buffer b = make(0.07);
    Noise n(0xBEEF01u);
    LowPass lp(3500.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double tick = lp.step(n.next());
        double e = env(t, 0.0008, 0.004) + 0.45 * env(t - 0.028, 0.0008, 0.004);
        b[i] = tick * e + 0.35 * o.sine(1800.0) * env(t, 0.001, 0.008);
    }
    finish(b);
    return b;
}

// The lid springs up: a springy upward wobble.
Buffer binOpen() {
    Buffer b = make(0.32);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double wobble = 1.0 + 0.05 * std::sin(2.0 * kPi * 18.0 * t) * std::exp(-t / 0.12);
        double hz = glide(t, 280.0, 560.0, 0.09) * wobble;
        double s = o.sine(hz);
        b[i] = (s + 0.12 * s * s * s) * env(t, 0.006, 0.09);
    }
    finish(b);
    return b;
}

// Something tumbles into the bin: a short paper rustle, then a hollow plonk.
Buffer binDrop() {
    Buffer b = make(0.45);
    Noise n(0xC0FFEEu);
    LowPass lpA(2400.0), lpB(700.0);
    Osc o, o2;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hiss = lpA.step(n.next()) - lpB.step(lpA.y);  // band of rustle
        double flutter = 0.6 + 0.4 * std::sin(2.0 * kPi * 37.0 * t);
        double rustle = hiss * flutter * env(t, 0.02, 0.05) * (t < 0.16 ? 1.0 : std::exp(-(t - 0.16) / 0.02));
        double tp = t - 0.13;
        double plonk = 0.0;
        if (tp >= 0.0) {
            double hz = glide(tp, 210.0, 150.0, 0.08);
            plonk = (o.sine(hz) + 0.3 * o2.sine(hz * 2.01)) * env(tp, 0.003, 0.08);
        }
        b[i] = 1.6 * rustle + plonk;
    }
    finish(b);
    return b;
}

// A bubbly pop.
Buffer pop() {
    Buffer b = make(0.09);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        b[i] = o.sine(glide(t, 950.0, 320.0, 0.05)) * env(t, 0.002, 0.022);
    }
    finish(b);
    return b;
}

// A round, friendly tap on a button: two quick notes a fifth apart.
Buffer button() {
    Buffer b = make(0.15);
    Osc a, c;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double first = a.sine(660.0) * env(t, 0.003, 0.025);
        double second = c.sine(990.0) * env(t - 0.045, 0.003, 0.035);
        b[i] = first + (t >= 0.045 ? second : 0.0);
    }
    finish(b);
    return b;
}

// Twinkling bell notes climbing up: a new outfit, a star.
Buffer sparkle() {
    Buffer b = make(0.6);
    const double notes[] = {1318.5, 1568.0, 1975.5, 2637.0, 3136.0};
    Osc o[5], h[5];
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double v = 0.0;
        for (int k = 0; k < 5; ++k) {
            double tk = t - 0.065 * k;
            double f = notes[k];
            // a bell-like partial, left out where it would only add a shrill edge
            double partial = f * 2.76 < 7000.0 ? 0.25 * h[k].sine(f * 2.76) : 0.0;
            double s = o[k].sine(f) + partial;
            if (tk >= 0.0) v += s * env(tk, 0.003, 0.09 + 0.02 * k) * (1.0 - 0.1 * k);
        }
        b[i] = v;
    }
    finish(b);
    return b;
}

// A soft falling blip, the pick-up's mirror: letting go of a toy.
Buffer letGo() {
    Buffer b = make(0.14);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double s = o.sine(glide(t, 760.0, 420.0, 0.09));
        b[i] = (s + 0.12 * s * s * s) * env(t, 0.006, 0.04);
    }
    finish(b);
    return b;
}

// Two quick, muffled pats and a little upward chirp: a paw takes hold of a toy.
Buffer pawTake() {
    Buffer b = make(0.2);
    Noise n(0x5A5A17u);
    LowPass lp(900.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double pats = lp.step(n.next()) * (env(t, 0.002, 0.012) + 0.7 * env(t - 0.05, 0.002, 0.012)) * 2.0;
        double tc = t - 0.07;
        double chirp = tc >= 0.0 ? o.sine(glide(tc, 620.0, 1040.0, 0.06)) * env(tc, 0.005, 0.035) : 0.0;
        b[i] = pats + 0.8 * chirp;
    }
    finish(b);
    return b;
}


// A little questioning mew, rising then settling: a character is picked up. Its brightness
// fades as it goes, from "mee" to "ew", with a touch of vibrato so it sounds alive.
Buffer mew() {
    Buffer b = make(0.30);
    Osc o[4];
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hz = (t < 0.11 ? glide(t, 560.0, 900.0, 0.11) : glide(t - 0.11, 900.0, 720.0, 0.17)) *
                    (1.0 + 0.012 * std::sin(2.0 * kPi * 7.0 * t));
        double bright = std::exp(-t / 0.12);
        double v = o[0].sine(hz) + (0.35 + 0.3 * bright) * o[1].sine(2.0 * hz) +
                   0.25 * bright * o[2].sine(3.0 * hz) + 0.1 * bright * o[3].sine(4.0 * hz);
        double shape = t < 0.03 ? 0.5 - 0.5 * std::cos(kPi * t / 0.03) : std::exp(-(t - 0.03) / 0.14);
        b[i] = v * shape;
    }
    finish(b);
    return b;
}

// A soft rolled "mrrp" that falls away: a character is let go.
Buffer mrrp() {
    Buffer b = make(0.24);
    Osc o, h;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hz = glide(t, 640.0, 380.0, 0.2);
        double roll = t < 0.09 ? 0.6 + 0.4 * std::sin(2.0 * kPi * 32.0 * t) : 1.0;
        double v = o.sine(hz) + 0.3 * h.sine(2.0 * hz);
        b[i] = v * roll * env(t, 0.012, 0.07);
    }
    finish(b);
    return b;
}

// A springy little boing with a soft landing thump: a falling character lands on a floor.
Buffer boing() {
    Buffer b = make(0.34);
    Osc o;
    Noise n(0x2468acu);
    LowPass lp(280.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double wobble = 1.0 + 0.28 * std::sin(2.0 * kPi * 11.0 * t) * std::exp(-t / 0.12);
        double tone = o.sine(glide(t, 300.0, 210.0, 0.25) * wobble) * env(t, 0.004, 0.1);
        double thump = lp.step(n.next()) * env(t, 0.002, 0.018) * 2.0;
        b[i] = tone + thump;
    }
    finish(b);
    return b;
}


// Soft padded footsteps trotting up four stairs, each a little higher: the staircase button.
Buffer stairs() {
    Buffer b = make(0.46);
    Osc o;
    Noise n(0x51a125u);
    LowPass lp(240.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            double tk = t - 0.1 * k;
            if (tk < 0.0 || tk > 0.09) continue;
            double hz = 260.0 + 45.0 * k;
            v += 0.6 * o.sine(hz) * env(tk, 0.004, 0.03) + lp.step(n.next()) * env(tk, 0.002, 0.015) * 1.4;
        }
        b[i] = v;
    }
    finish(b);
    return b;
}

// A rabbit's soft "eep-eep": two tiny high chirps, the second a little higher, like a nose
// twitching with delight; a rabbit is picked up. Rounded with a low harmonic so it never shrills.
Buffer bunnySqueak() {
    Buffer b = make(0.24);
    Osc o, h;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double v = 0.0;
        const double starts[2] = {0.0, 0.11};
        const double base[2] = {980.0, 1120.0};
        for (int k = 0; k < 2; ++k) {
            double tk = t - starts[k];
            if (tk < 0.0 || tk > 0.12) continue;
            double hz = glide(tk, base[k], base[k] * 1.25, 0.05);
            v += (o.sine(hz) + 0.25 * h.sine(0.5 * hz)) * env(tk, 0.008, 0.03);
        }
        b[i] = v;
    }
    finish(b);
    return b;
}

// A rabbit let go: a padded hind-foot thump with a short falling "hm" over it.
Buffer bunnyHop() {
    Buffer b = make(0.22);
    Osc o;
    Noise n(0x13579bu);
    LowPass lp(220.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double thump = lp.step(n.next()) * env(t, 0.003, 0.025) * 2.2;
        double hum = o.sine(glide(t, 520.0, 330.0, 0.16)) * env(t - 0.01, 0.015, 0.06);
        b[i] = thump + 0.55 * hum;
    }
    finish(b);
    return b;
}

// ---- the bathroom and the paper rolls

// A sheet torn off a roll: a short crackly rip of paper, bright then gone.
Buffer paperTear() {
    Buffer b = make(0.24);
    Noise n(0x7EA2u);
    LowPass lpA(5200.0), lpB(1400.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double band = lpA.step(n.next()) - lpB.step(lpA.y);
        double crackle = 0.55 + 0.45 * std::sin(2.0 * kPi * (70.0 + 140.0 * t) * t);
        b[i] = band * crackle * env(t, 0.015, 0.07);
    }
    finish(b);
    return b;
}

// A new roll clicks into its holder: a soft cardboard tap and a little upward note.
Buffer rollClick() {
    Buffer b = make(0.2);
    Noise n(0x5011u);
    LowPass lp(900.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double tap = lp.step(n.next()) * env(t, 0.002, 0.015) * 2.0;
        double note = o.sine(glide(t, 520.0, 780.0, 0.08)) * env(t - 0.04, 0.006, 0.05);
        b[i] = tap + 0.7 * note;
    }
    finish(b);
    return b;
}

// A puff of perfume: a gentle airy psst that swells and fades.
Buffer spray() {
    Buffer b = make(0.36);
    Noise n(0x5B8A1u);
    LowPass lpA(7000.0), lpB(2500.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hiss = lpA.step(n.next()) - lpB.step(lpA.y);
        double swell = t < 0.06 ? 0.5 - 0.5 * std::cos(kPi * t / 0.06) : std::exp(-(t - 0.06) / 0.1);
        b[i] = hiss * swell;
    }
    finish(b);
    return b;
}

// Shampoo on fur: a handful of tiny soft bubble pops, rising.
Buffer lather() {
    Buffer b = make(0.5);
    Osc o[5];
    const double at[5] = {0.0, 0.07, 0.15, 0.24, 0.33};
    const double hz[5] = {620.0, 760.0, 690.0, 880.0, 800.0};
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double v = 0.0;
        for (int k = 0; k < 5; ++k) {
            double tk = t - at[k];
            if (tk < 0.0) continue;
            v += o[k].sine(glide(tk, hz[k], hz[k] * 1.6, 0.05)) * env(tk, 0.004, 0.025) * (1.0 - 0.12 * k);
        }
        b[i] = v;
    }
    finish(b);
    return b;
}

// The bath fills: a soft splash, then a few water blips.
Buffer splash() {
    Buffer b = make(0.6);
    Noise n(0x5EA5u);
    LowPass lpA(3000.0), lpB(400.0);
    Osc o, o2;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double wash = (lpA.step(n.next()) - lpB.step(lpA.y)) * env(t, 0.03, 0.12);
        double blip1 = o.sine(glide(t - 0.18, 400.0, 900.0, 0.05)) * env(t - 0.18, 0.004, 0.03);
        double blip2 = o2.sine(glide(t - 0.32, 500.0, 1100.0, 0.05)) * env(t - 0.32, 0.004, 0.03);
        b[i] = 1.4 * wash + 0.5 * (blip1 + blip2);
    }
    finish(b);
    return b;
}

// The toilet flushes: a soft swirl of water that falls away with a gurgle.
Buffer flush() {
    Buffer b = make(0.8);
    Noise n(0xF1A5u);
    LowPass lpA(1800.0), lpB(250.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double swirl = 0.6 + 0.4 * std::sin(2.0 * kPi * (6.0 + 6.0 * t) * t);
        double water = (lpA.step(n.next()) - lpB.step(lpA.y)) * swirl * env(t, 0.08, 0.25);
        double gurgle = o.sine(glide(t - 0.45, 300.0, 140.0, 0.25)) * env(t - 0.45, 0.02, 0.09);
        b[i] = 1.5 * water + 0.45 * gurgle;
    }
    finish(b);
    return b;
}


// ---- kitchen, laundry and the living room's windows

// A soft wooden tock and a little rising creak: a cupboard door swings open.
Buffer cupboardOpen() {
    Buffer b = make(0.26);
    Noise n(0x7A11E5u);
    LowPass lp(900.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double tock = lp.step(n.next()) * env(t, 0.002, 0.015) * 2.2;
        double tc = t - 0.03;
        double creak = tc >= 0.0 ? o.sine(glide(tc, 330.0, 520.0, 0.18) * (1.0 + 0.03 * std::sin(2.0 * kPi * 23.0 * tc))) *
                                       env(tc, 0.03, 0.07)
                                 : 0.0;
        b[i] = tock + 0.7 * creak;
    }
    finish(b);
    return b;
}

// A soft knock: a cupboard door shuts.
Buffer cupboardClose() {
    Buffer b = make(0.18);
    Noise n(0x0C105Eu);
    LowPass lp(600.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double knock = lp.step(n.next()) * env(t, 0.002, 0.02) * 2.0;
        b[i] = knock + 0.8 * o.sine(glide(t, 260.0, 170.0, 0.08)) * env(t, 0.003, 0.04);
    }
    finish(b);
    return b;
}

// A hollow clunk falling away: the oven door is let down.
Buffer ovenOpen() {
    Buffer b = make(0.3);
    Noise n(0x0BE40Fu);
    LowPass lp(450.0);
    Osc o, h;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hz = glide(t, 300.0, 150.0, 0.2);
        double tone = (o.sine(hz) + 0.3 * h.sine(hz * 1.5)) * env(t, 0.01, 0.08);
        b[i] = tone + lp.step(n.next()) * env(t, 0.003, 0.03) * 1.8;
    }
    finish(b);
    return b;
}

// A soft clunk, then a little bell as the oven's light comes on: the oven door shuts.
Buffer ovenClose() {
    Buffer b = make(0.6);
    Noise n(0x0BE4C1u);
    LowPass lp(500.0);
    Osc o, bell, bellHigh;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double clunk = lp.step(n.next()) * env(t, 0.002, 0.02) * 2.0 + 0.6 * o.sine(180.0) * env(t, 0.003, 0.04);
        double td = t - 0.12;
        double ding = td >= 0.0 ? (bell.sine(1568.0) + 0.2 * bellHigh.sine(1568.0 * 2.76)) * env(td, 0.004, 0.13) : 0.0;
        b[i] = clunk + 0.5 * ding;
    }
    finish(b);
    return b;
}

// A click and a soft sigh of steam: the dishwasher opens.
Buffer dishwasherOpen() {
    Buffer b = make(0.5);
    Noise n(0xD15405u);
    LowPass lpA(3000.0), lpB(900.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double click = o.sine(1400.0) * env(t, 0.001, 0.006);
        double hiss = (lpA.step(n.next()) - lpB.step(lpA.y)) * env(t - 0.04, 0.08, 0.14) * (t > 0.04 ? 1.0 : 0.0);
        b[i] = 0.6 * click + 1.8 * hiss;
    }
    finish(b);
    return b;
}

// A padded thunk: the dishwasher closes.
Buffer dishwasherClose() {
    Buffer b = make(0.2);
    Noise n(0xD154C1u);
    LowPass lp(380.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        b[i] = lp.step(n.next()) * env(t, 0.002, 0.025) * 2.2 + 0.7 * o.sine(glide(t, 220.0, 140.0, 0.1)) * env(t, 0.004, 0.05);
    }
    finish(b);
    return b;
}

// The seal lets go with a little pop and a rising blip: the porthole opens.
Buffer washerOpen() {
    Buffer b = make(0.24);
    Osc pop, blip;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double p = pop.sine(glide(t, 700.0, 260.0, 0.04)) * env(t, 0.002, 0.02);
        double tb = t - 0.05;
        double up = tb >= 0.0 ? blip.sine(glide(tb, 420.0, 780.0, 0.1)) * env(tb, 0.006, 0.05) : 0.0;
        b[i] = p + 0.8 * up;
    }
    finish(b);
    return b;
}

// A latch click and a low thump: the porthole shuts.
Buffer washerClose() {
    Buffer b = make(0.22);
    Noise n(0xC105E5u);
    LowPass lpClick(4000.0), lpThump(300.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double x = n.next();
        double click = lpClick.step(x) * env(t, 0.0008, 0.005);
        double thump = lpThump.step(x) * env(t - 0.02, 0.003, 0.03) * (t > 0.02 ? 2.6 : 0.0);
        b[i] = click + thump;
    }
    finish(b);
    return b;
}

// One soft swish of water going round, starting and ending at silence so that it loops without
// a click while the drum turns.
Buffer washerHum() {
    Buffer b = make(1.2);
    Noise n(0x5105A5u);
    LowPass lpA(1200.0), lpB(250.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double swish = lpA.step(n.next()) - lpB.step(lpA.y);
        double shape = std::pow(std::sin(kPi * t / 1.2), 2.0);
        b[i] = swish * shape * (0.7 + 0.3 * std::sin(2.0 * kPi * 5.0 * t));
    }
    finish(b);
    return b;
}

// Two ticks of the igniter and a soft whoosh: a burner lights.
Buffer burnerOn() {
    Buffer b = make(0.5);
    Noise n(0xF1A3E5u);
    LowPass lpTick(3500.0), lpA(1500.0), lpB(200.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double x = n.next();
        double ticks = lpTick.step(x) * (env(t, 0.0008, 0.004) + env(t - 0.07, 0.0008, 0.004) * (t > 0.07 ? 1.0 : 0.0));
        double whoosh = (lpA.step(x) - lpB.step(lpA.y)) * env(t - 0.12, 0.05, 0.12) * (t > 0.12 ? 1.0 : 0.0);
        b[i] = 0.8 * ticks + 2.2 * whoosh;
    }
    finish(b);
    return b;
}

// A little music-box tune, 16 notes of 0.3 s; the last note has died away by the end, so the
// radio can loop it.
Buffer radioTune() {
    const double c5 = 523.25, d5 = 587.33, e5 = 659.25, f5 = 698.46, g5 = 783.99, a5 = 880.0, c6 = 1046.5;
    const double notes[16] = {c5, e5, g5, e5, f5, a5, g5, 0, e5, g5, c6, g5, f5, d5, c5, 0};
    const double step = 0.3;
    Buffer b = make(16 * step);
    Osc o[16], h[16];
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double v = 0.0;
        for (int k = 0; k < 16; ++k) {
            double tk = t - step * k;
            if (notes[k] == 0.0 || tk < 0.0 || tk > 1.0) continue;
            v += (o[k].sine(notes[k]) + 0.25 * h[k].sine(notes[k] * 2.0)) * env(tk, 0.006, 0.18);
        }
        b[i] = v;
    }
    finish(b);
    return b;
}

// A bouncy little loop for the pretend video: plucked notes over a soft bass that hops with
// the cartoon's ball.
Buffer videoTune() {
    const double g4 = 392.0, a4 = 440.0, b4 = 493.88, c5 = 523.25, d5 = 587.33, e5 = 659.25, g5 = 783.99;
    const double notes[12] = {c5, e5, g5, e5, d5, b4, g4, b4, c5, a4, d5, c5};
    const double bass[4] = {130.81, 98.0, 110.0, 130.81};
    const double step = 0.2;
    Buffer b = make(12 * step);
    Osc o[12], bo[4];
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double v = 0.0;
        for (int k = 0; k < 12; ++k) {
            double tk = t - step * k;
            if (tk < 0.0 || tk > 0.6) continue;
            v += o[k].sine(notes[k]) * env(tk, 0.004, 0.12);
        }
        for (int k = 0; k < 4; ++k) {
            double tk = t - 3 * step * k;
            if (tk < 0.0 || tk > 0.6) continue;
            v += 0.6 * bo[k].sine(bass[k]) * env(tk, 0.01, 0.2);
        }
        b[i] = v;
    }
    finish(b);
    return b;
}

// A soft airy swish that rises: a window swings open.
Buffer windowOpen() {
    Buffer b = make(0.36);
    Noise n(0x0A1E05u);
    LowPass lpA(2200.0), lpB(500.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double air = (lpA.step(n.next()) - lpB.step(lpA.y)) * env(t, 0.08, 0.1);
        double tone = o.sine(glide(t, 500.0, 760.0, 0.25)) * env(t, 0.04, 0.1);
        b[i] = 1.5 * air + 0.5 * tone;
    }
    finish(b);
    return b;
}

// A swish that falls and a soft tap of the frame: a window shuts.
Buffer windowClose() {
    Buffer b = make(0.32);
    Noise n(0x0A1EC1u);
    LowPass lpA(2000.0), lpB(500.0), lpTap(700.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double x = n.next();
        double air = (lpA.step(x) - lpB.step(lpA.y)) * env(t, 0.05, 0.06);
        double tone = o.sine(glide(t, 700.0, 420.0, 0.18)) * env(t, 0.03, 0.06);
        double tap = lpTap.step(x) * env(t - 0.2, 0.002, 0.02) * (t > 0.2 ? 2.4 : 0.0);
        b[i] = 1.4 * air + 0.4 * tone + tap;
    }
    finish(b);
    return b;
}

// A sleepy sigh with a soft purring snore under it: a character falls asleep in bed.
Buffer snooze() {
    Buffer b = make(0.9);
    Osc o, h;
    Noise n(0x5eed11u);
    LowPass breath(900.0), soft(500.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        // One slow breath out: swells for 0.3 s, then fades to nothing by the end.
        double swell = t < 0.3 ? 0.5 - 0.5 * std::cos(kPi * t / 0.3) : std::exp(-(t - 0.3) / 0.22);
        double air = soft.step(breath.step(n.next())) * 2.2;
        double purr = 0.55 + 0.45 * std::sin(2.0 * kPi * 22.0 * t);
        double hz = glide(t, 210.0, 150.0, 0.8);
        double hum = (o.sine(hz) + 0.25 * h.sine(2.0 * hz)) * purr;
        b[i] = (0.7 * air + 0.5 * hum) * swell;
    }
    finish(b);
    return b;
}

// A little yawn, up and down again, with a breath behind it: a character wakes up.
Buffer yawn() {
    Buffer b = make(0.62);
    Osc o[3];
    Noise n(0x0a3f71u);
    LowPass lp(1200.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hz = (t < 0.22 ? glide(t, 330.0, 560.0, 0.22) : glide(t - 0.22, 560.0, 300.0, 0.38)) *
                    (1.0 + 0.015 * std::sin(2.0 * kPi * 6.0 * t));
        double open = t < 0.22 ? t / 0.22 : 1.0;  // the mouth opens: brighter on the way up
        double v = o[0].sine(hz) + (0.2 + 0.3 * open) * o[1].sine(2.0 * hz) + 0.12 * open * o[2].sine(3.0 * hz);
        double shape = t < 0.08 ? 0.5 - 0.5 * std::cos(kPi * t / 0.08) : std::exp(-(t - 0.08) / 0.22);
        b[i] = (v + 0.35 * lp.step(n.next())) * shape;
    }
    finish(b);
    return b;
}

// Two soft munches and a happy rising hum: a snack eaten, a drink finished.
Buffer yum() {
    Buffer b = make(0.62);
    Noise n(0x59554d);
    LowPass lp(900.0);
    Osc hum, over;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double munch = 0.0;
        for (double at : {0.0, 0.14}) munch += lp.step(n.next()) * env(t - at, 0.006, 0.035) * (t >= at ? 1.0 : 0.0);
        double tt = t - 0.3;
        double song = 0.0;
        if (tt >= 0.0) {
            double f = glide(tt, 420.0, 640.0, 0.22);
            song = (hum.sine(f) + 0.3 * over.sine(2.0 * f)) * env(tt, 0.03, 0.12);
        }
        b[i] = 1.4 * munch + song;
    }
    finish(b);
    return b;
}

// A little glug-glug: a bottle pouring into a glass.
Buffer pour() {
    Buffer b = make(0.5);
    Noise n(0x504f55);
    LowPass lp(700.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double bubbles = 0.0;
        for (int k = 0; k < 4; ++k) {
            double tk = t - 0.1 * k;
            if (tk >= 0.0) bubbles += std::sin(2.0 * kPi * glide(tk, 300.0 + 40.0 * k, 520.0 + 40.0 * k, 0.05) * tk) * env(tk, 0.004, 0.03);
        }
        double rush = lp.step(n.next()) * (0.5 - 0.5 * std::cos(kPi * std::min(t / 0.25, 1.0))) * env(t, 0.1, 0.25);
        b[i] = bubbles + 0.8 * rush;
    }
    finish(b);
    return b;
}

// ---- the front door and the deliveries

// A two-note door chime, "ding-dong", each note a soft bell with a quiet octave over it.
Buffer doorBell() {
    Buffer b = make(1.10);
    const double notes[2][2] = {{0.0, 784.0}, {0.42, 622.25}};
    for (const auto& n : notes) {
        Osc o, h;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = timeOf(i) - n[0];
            if (t < 0.0) continue;
            b[i] += (o.sine(n[1]) + 0.25 * h.sine(n[1] * 2.0)) * env(t, 0.006, 0.28);
        }
    }
    finish(b);
    return b;
}

// A delivery opens: the cardboard flaps rustle open, then a bright little rising "ta-da".
Buffer boxOpen() {
    Buffer b = make(0.60);
    Noise n(0xB0C5u);
    LowPass lp(1800.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        b[i] = 1.4 * lp.step(n.next()) * (env(t, 0.01, 0.05) + 0.7 * env(t - 0.09, 0.01, 0.05));
    }
    const double notes[2][2] = {{0.20, 660.0}, {0.30, 990.0}};
    for (const auto& nt : notes) {
        Osc o;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = timeOf(i) - nt[0];
            if (t < 0.0) continue;
            b[i] += 0.6 * o.sine(nt[1]) * env(t, 0.006, 0.09);
        }
    }
    finish(b);
    return b;
}

// A new gift pops out: a round, happy pop that bounces up.
Buffer giftPop() {
    Buffer b = make(0.32);
    Osc o, p;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double pop = o.sine(glide(t, 300.0, 1100.0, 0.05)) * env(t, 0.003, 0.03);
        double t2 = t - 0.09;
        double bounce = t2 < 0.0 ? 0.0 : p.sine(glide(t2, 700.0, 1400.0, 0.12)) * env(t2, 0.01, 0.06);
        b[i] = pop + 0.7 * bounce;
    }
    finish(b);
    return b;
}

}  // namespace

// ---- containers, the drum and stacking

// A toy lands in the toy box or a basket: a soft, hollow wooden bump with a little rattle.
Buffer boxDrop() {
    Buffer b = make(0.26);
    Noise n(0xB0C5u);
    LowPass lp(500.0);
    Osc o, h;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double bump = o.sine(glide(t, 210.0, 140.0, 0.1)) * env(t, 0.004, 0.07);
        double hollow = 0.35 * h.sine(glide(t, 420.0, 300.0, 0.1)) * env(t, 0.004, 0.04);
        double rattle = lp.step(n.next()) * (env(t, 0.002, 0.015) + 0.5 * env(t - 0.07, 0.002, 0.012)) * 2.0;
        b[i] = bump + hollow + rattle;
    }
    finish(b);
    return b;
}

// The drum washes: a soft slosh of water rolling round, twice, with a bubble on top.
Buffer washSplash() {
    Buffer b = make(0.9);
    Noise n(0x5A54u);
    LowPass lpA(1400.0), lpB(200.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double swell = env(t, 0.12, 0.16) + 0.7 * env(t - 0.38, 0.12, 0.18);
        double water = (lpA.step(n.next()) - lpB.step(lpA.y)) * swell;
        double bubble = o.sine(glide(t - 0.7, 380.0, 760.0, 0.06)) * env(t - 0.7, 0.004, 0.03);
        b[i] = 1.5 * water + 0.4 * bubble;
    }
    finish(b);
    return b;
}

// Two toy blocks meet: a bright little wooden clack and its quieter echo.
Buffer blockClack() {
    Buffer b = make(0.16);
    Noise n(0xC1ACu);
    LowPass lp(2600.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double e = env(t, 0.001, 0.012) + 0.4 * env(t - 0.05, 0.001, 0.01);
        b[i] = lp.step(n.next()) * e * 1.2 + 0.6 * o.sine(glide(t, 1100.0, 900.0, 0.05)) * e;
    }
    finish(b);
    return b;
}

// ---- Stars and meters: a collected star's chime, a star landing in its slot, the full meter's fanfare.

// Two bright bell notes a fifth apart over a shimmer: a star collected (unlike the climbing sparkle).
Buffer starChime() {
    Buffer b = make(0.7);
    Osc a, a2, c, c2, sh;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double first = (a.sine(1760.0) + 0.3 * a2.sine(1760.0 * 2.0)) * env(t, 0.004, 0.18);
        double t2 = t - 0.09;
        double second = t2 >= 0.0 ? (c.sine(2637.0) + 0.25 * c2.sine(2637.0 * 2.0)) * env(t2, 0.004, 0.25) : 0.0;
        double shimmer = 0.15 * sh.sine(3520.0 + 40.0 * std::sin(2.0 * kPi * 9.0 * t)) * env(t, 0.05, 0.2);
        b[i] = first + 0.9 * second + shimmer;
    }
    finish(b);
    return b;
}

// A little cheerful fanfare: three quick rising notes, then a held chord with a soft wobble.
Buffer fanfare() {
    Buffer b = make(1.6);
    const double run[] = {523.25, 659.25, 783.99};
    const double chord[] = {523.25, 659.25, 783.99, 1046.5};
    Osc r[3], rh[3], ch[4], chh[4];
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            double tk = t - 0.12 * k;
            if (tk >= 0.0) v += (r[k].sine(run[k]) + 0.35 * rh[k].sine(run[k] * 2.0)) * env(tk, 0.01, 0.1);
        }
        double tc = t - 0.38;
        if (tc >= 0.0) {
            double wobble = 1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * tc);
            double e = env(tc, 0.02, 0.5);
            for (int k = 0; k < 4; ++k) v += 0.55 * (ch[k].sine(chord[k] * wobble) + 0.3 * chh[k].sine(chord[k] * 2.0)) * e;
        }
        b[i] = v;
    }
    finish(b);
    return b;
}

// The shop's till: a bright two-bell ring over the soft clunk of its drawer sliding out.
Buffer tillRing() {
    Buffer b = make(0.7);
    Osc bell[4];
    Noise n(0x7111u);
    LowPass thud(300.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double first = env(t, 0.004, 0.18) * (bell[0].sine(1568.0) + 0.3 * bell[1].sine(3136.0));
        double second = env(t - 0.12, 0.004, 0.28) * (bell[2].sine(2093.0) + 0.3 * bell[3].sine(4186.0));
        double clunk = env(t - 0.02, 0.01, 0.05) * thud.step(n.next()) * 3.0;
        b[i] = 0.5 * first + 0.55 * second + 0.6 * clunk;
    }
    finish(b);
    return b;
}

// A trolley's little wheels: a quick run of soft rattling clicks over a low roll.
Buffer trolleyWheels() {
    Buffer b = make(0.5);
    Osc roll;
    Noise n(0x7e011u);
    LowPass lp(1800.0), rumble(160.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double clicks = 0.0;
        for (int k = 0; k < 7; ++k) clicks += env(t - 0.02 - 0.065 * k, 0.002, 0.012);
        double shape = t < 0.05 ? t / 0.05 : std::exp(-(t - 0.05) / 0.25);
        double body = rumble.step(n.next()) * 4.0 + 0.3 * roll.sine(95.0);
        b[i] = 0.8 * clicks * lp.step(n.next()) + 0.5 * body * shape;
    }
    finish(b);
    return b;
}

// ---- Christmas presents and the portrait ----

// A present unwrapped: a quick paper rip, a soft pop and a little rising run of bells.
Buffer giftUnwrap() {
    Buffer b = make(0.8);
    Noise n(0x9a11u);
    LowPass rip(2600.0), pop(500.0);
    Osc bell[3], bellH[3];
    const double notes[] = {1046.5, 1318.5, 1568.0};
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double paper = rip.step(n.next()) * env(t, 0.005, 0.07) * (1.0 + 0.6 * std::sin(2.0 * kPi * 60.0 * t));
        double thump = pop.step(n.next()) * env(t - 0.06, 0.004, 0.04) * 2.5;
        double bells = 0.0;
        for (int k = 0; k < 3; ++k) {
            double tk = t - 0.12 - 0.08 * k;
            if (tk >= 0.0) bells += (bell[k].sine(notes[k]) + 0.3 * bellH[k].sine(notes[k] * 2.0)) * env(tk, 0.004, 0.2);
        }
        b[i] = 0.9 * paper + 0.6 * thump + 0.45 * bells;
    }
    finish(b);
    return b;
}

// One light of the portrait comes on: a single soft glassy ting.
Buffer lightTing() {
    Buffer b = make(0.45);
    Osc a, h;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        b[i] = (a.sine(2093.0) + 0.4 * h.sine(2093.0 * 2.76)) * env(t, 0.003, 0.12);
    }
    finish(b);
    return b;
}

// A figure steps out of the portrait: a shimmer of sleigh bells over a falling whoosh and a
// jolly two-note "ho" at the end.
Buffer stepOut() {
    Buffer b = make(1.3);
    Noise n(0x5a47u);
    LowPass whoosh(900.0);
    Osc jingle[4], ho[2];
    const double bells[] = {2637.0, 3136.0, 2793.8, 3520.0};
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double air = whoosh.step(n.next()) * env(t, 0.15, 0.25) * 2.0;
        double shake = 0.0;
        for (int k = 0; k < 4; ++k) shake += jingle[k].sine(bells[k]) * env(std::fmod(t + 0.03 * k, 0.11), 0.002, 0.03);
        shake *= t < 0.7 ? 1.0 : std::exp(-(t - 0.7) / 0.1);
        double h1 = ho[0].sine(392.0) * env(t - 0.75, 0.02, 0.12);
        double h2 = ho[1].sine(523.25) * env(t - 0.95, 0.02, 0.18);
        b[i] = 0.5 * air + 0.35 * shake + 0.6 * (h1 + h2);
    }
    finish(b);
    return b;
}

// The present timer button pressed: a bright little two-bell "ding-ding".
Buffer timerPress() {
    Buffer b = make(0.5);
    Osc a, c;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        b[i] = a.sine(1568.0) * env(t, 0.003, 0.09) + c.sine(2349.3) * env(t - 0.1, 0.003, 0.15);
    }
    finish(b);
    return b;
}

// ---- end of the Christmas presents and the portrait ----

// ---- The Christmas dinner: the oven's bell, a cover lifted, a portion taken, a pie arriving.

// A kitchen-timer bell: two rings of one bright bell with its inharmonic partials, the second softer.
Buffer xmasOvenBell() {
    Buffer b = make(1.1);
    Osc p[6];
    const double f = 1318.5;
    const double partials[] = {1.0, 2.0, 2.76, 3.0, 5.4, 0.5};
    const double weights[] = {1.0, 0.45, 0.35, 0.2, 0.08, 0.25};
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double e = env(t, 0.003, 0.22) + 0.6 * env(t - 0.28, 0.003, 0.3);
        double v = 0.0;
        for (int k = 0; k < 6; ++k) v += weights[k] * p[k].sine(f * partials[k]);
        b[i] = v * e;
    }
    finish(b);
    return b;
}

// A silver cover lifted off a dish: a small metal "ting" and a soft breath of air rising.
Buffer xmasCoverLift() {
    Buffer b = make(0.55);
    Osc ting, ting2, lift;
    Noise n(0xc0e3u);
    LowPass air(2400.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double metal = (ting.sine(2349.0) + 0.4 * ting2.sine(2349.0 * 2.76)) * env(t, 0.002, 0.08);
        double whoosh = air.step(n.next()) * env(t - 0.03, 0.12, 0.14) * 2.5;
        double rise = 0.25 * lift.sine(glide(t, 420.0, 880.0, 0.35)) * env(t - 0.05, 0.08, 0.12);
        b[i] = 0.6 * metal + whoosh + rise;
    }
    finish(b);
    return b;
}

// A spoonful served: a soft wet scoop sliding up, then a little plop.
Buffer xmasPortionTaken() {
    Buffer b = make(0.35);
    Osc scoop, plop;
    Noise n(0x5e7bu);
    LowPass soft(900.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double slide = scoop.sine(glide(t, 220.0, 520.0, 0.14)) * env(t, 0.01, 0.06);
        double squish = soft.step(n.next()) * env(t, 0.02, 0.05) * 2.0;
        double t2 = t - 0.16;
        double drop = t2 >= 0.0 ? plop.sine(glide(t2, 640.0, 300.0, 0.07)) * env(t2, 0.004, 0.05) : 0.0;
        b[i] = 0.6 * slide + 0.4 * squish + 0.8 * drop;
    }
    finish(b);
    return b;
}

// A pie arriving: a warm rising swoosh that lands on a soft pop inside a shower of sparkles.
Buffer xmasPieArrives() {
    Buffer b = make(1.0);
    Osc swoosh, pop1;
    Noise n(0x91e5u);
    LowPass air(1600.0);
    const double notes[] = {1568.0, 2093.0, 2637.0, 3136.0};
    Osc bells[4];
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double rise = (0.5 * swoosh.sine(glide(t, 260.0, 700.0, 0.3)) + air.step(n.next()) * 2.0) * env(t, 0.15, 0.08);
        double t2 = t - 0.3;
        double landing = t2 >= 0.0 ? pop1.sine(glide(t2, 520.0, 260.0, 0.06)) * env(t2, 0.003, 0.06) : 0.0;
        double shimmer = 0.0;
        for (int k = 0; k < 4; ++k) {
            double tk = t - 0.34 - 0.07 * k;
            if (tk >= 0.0) shimmer += bells[k].sine(notes[k]) * env(tk, 0.003, 0.12);
        }
        b[i] = 0.7 * rise + landing + 0.45 * shimmer;
    }
    finish(b);
    return b;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    struct Item {
        const char* name;
        Buffer (*make)();
    };
    const Item items[] = {
        {"pickup.wav", pickup}, {"drop.wav", drop},   {"lamp_click.wav", lampClick},
        {"bin_open.wav", binOpen}, {"bin_drop.wav", binDrop}, {"pop.wav", pop},
        {"button.wav", button}, {"sparkle.wav", sparkle},
        {"let_go.wav", letGo}, {"paw_take.wav", pawTake},
        {"mew.wav", mew}, {"mrrp.wav", mrrp}, {"boing.wav", boing},
        {"snooze.wav", snooze}, {"yawn.wav", yawn},
        {"cupboard_open.wav", cupboardOpen}, {"cupboard_close.wav", cupboardClose},
        {"oven_open.wav", ovenOpen}, {"oven_close.wav", ovenClose},
        {"dishwasher_open.wav", dishwasherOpen}, {"dishwasher_close.wav", dishwasherClose},
        {"washer_open.wav", washerOpen}, {"washer_close.wav", washerClose}, {"washer_hum.wav", washerHum},
        {"burner_on.wav", burnerOn}, {"radio_tune.wav", radioTune},
        {"video_tune.wav", videoTune},
        {"window_open.wav", windowOpen}, {"window_close.wav", windowClose},
        {"paper_tear.wav", paperTear}, {"roll_click.wav", rollClick}, {"spray.wav", spray},
        {"lather.wav", lather}, {"splash.wav", splash}, {"flush.wav", flush},
        {"stairs.wav", stairs},
        {"box_drop.wav", boxDrop}, {"wash_splash.wav", washSplash}, {"block_clack.wav", blockClack},
        {"bunny_squeak.wav", bunnySqueak}, {"bunny_hop.wav", bunnyHop},
        {"yum.wav", yum}, {"pour.wav", pour},
        {"star_chime.wav", starChime}, {"fanfare.wav", fanfare},
        {"till_ring.wav", tillRing}, {"trolley_wheels.wav", trolleyWheels},
        {"door_bell.wav", doorBell}, {"box_open.wav", boxOpen}, {"gift_pop.wav", giftPop},
        {"gift_unwrap.wav", giftUnwrap}, {"light_ting.wav", lightTing}, {"step_out.wav", stepOut},
        {"timer_press.wav", timerPress},
        {"xmas_oven_bell.wav", xmasOvenBell}, {"xmas_cover_lift.wav", xmasCoverLift},
        {"xmas_portion.wav", xmasPortionTaken}, {"xmas_pie_arrives.wav", xmasPieArrives},
    };
    int failures = 0;
    for (const Item& it : items) {
        Buffer b = it.make();
        if (!writeWav(dir / it.name, b)) {
            std::fprintf(stderr, "cannot write %s\n", (dir / it.name).string().c_str());
            ++failures;
            continue;
        }
        std::printf("%-15s %.3f s\n", it.name, static_cast<double>(b.size()) / kRate);
    }
    return failures == 0 ? 0 : 1;
}
